#pragma once
// A registry over loadable references: each id maps to a handle that loads
// its asset on first lookup (a blocking load) and keeps it until the next
// set-up releases it; a fallback list of direct assets answers the rest.
#include <optional>
#include <unordered_map>
#include <vector>

#include "libs/unique_assets/UniqueListBase.h"

namespace Tovik::UniqueAssets {

struct UniqueReference {
    UniqueReference(std::string id, std::shared_ptr<AssetReference> reference)
        : AssetRef(std::move(reference)), Id(std::move(id)) {}
    std::shared_ptr<AssetReference> AssetRef;
    std::string Id;
};

class AssetReferenceHandle {
public:
    AssetReferenceHandle(std::shared_ptr<AssetReference> reference, bool loaded)
        : IsLoaded(loaded), _assetRef(std::move(reference)) {}
    const std::shared_ptr<AssetReference>& AssetRef() const { return _assetRef; }
    bool IsLoaded;
    AsyncOperationHandle Operation;

private:
    std::shared_ptr<AssetReference> _assetRef;
};

class UniqueListAddressable : public UniqueListBase {
public:
    std::optional<std::vector<UniqueReference>> _references;
    std::optional<std::vector<AssetPtr>> _fallbackList;

    void UpdateList() override { SetupDictionary(); }
    // Throws std::invalid_argument for a repeated id.
    void SetupDictionary() override;
    AssetPtr IdToAsset(const std::string& id) override;
    std::shared_ptr<AssetReference> IdToRef(const std::string& id) const override;
    size_t Count() const { return _idToAsset.size(); }

private:
    std::unordered_map<std::string, AssetReferenceHandle> _idToAsset;
    std::unordered_map<std::string, AssetPtr> _fallbackIdToAsset;
};

}  // namespace Tovik::UniqueAssets
