#pragma once
// The registry asset ("UniqueAssetList" in the resource store): one addressable
// list implementation reached through static helpers. The game's start-up hook
// calls SetupRuntime once; lookups of a missing registry log and give none.
#include <memory>

#include "libs/unique_assets/UniqueListAddressable.h"

namespace Tovik::UniqueAssets {

class UniqueAssetList {
public:
    static constexpr const char* AssetName = "UniqueAssetList";
    std::shared_ptr<UniqueListAddressable> _listImplementation = std::make_shared<UniqueListAddressable>();

    UniqueListAddressable* List() const { return _listImplementation.get(); }

    static std::shared_ptr<const UniqueAssetList> Instance();
    static void SetupRuntime();
    static void SetupDictionary();
    void UpdateList() const;
    static void UpdateScriptablesList();
    static AssetPtr IdToAsset(const std::string& id);
    template <class T> static std::shared_ptr<const T> IdToAsset(const std::string& id) {
        return std::dynamic_pointer_cast<const T>(IdToAsset(id));
    }
    static std::shared_ptr<AssetReference> IdToReference(const std::string& id);
    // Forgets the loaded registry so the next access loads it again.
    static void ClearInstance() { _instance.reset(); }

private:
    static std::shared_ptr<const UniqueAssetList> _instance;
};

template <class T> std::shared_ptr<const T> AssetId::ToAsset() const { return UniqueAssetList::IdToAsset<T>(Id()); }

}  // namespace Tovik::UniqueAssets
