#pragma once
// The registry's implementation interface: rebuild the list, set up the id
// dictionary, and resolve an id to its asset (none when unknown).
#include <memory>
#include <string>

#include "libs/unique_assets/AssetReference.h"

namespace Tovik::UniqueAssets {

class UniqueListBase {
public:
    virtual ~UniqueListBase() = default;
    virtual void UpdateList() = 0;
    virtual AssetPtr IdToAsset(const std::string& id) = 0;
    virtual void SetupDictionary() = 0;
    // The loadable reference behind an id, when the list has one.
    virtual std::shared_ptr<AssetReference> IdToRef(const std::string& id) const {
        (void)id;
        return nullptr;
    }
};

}  // namespace Tovik::UniqueAssets
