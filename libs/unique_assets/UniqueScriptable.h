#pragma once
// Base of data assets that carry a permanent id. Ids are given in the editor;
// the game only reads them. Shared and immutable at run time.
#include <string>

#include "libs/unique_assets/AssetId.h"

namespace Tovik::UniqueAssets {

class UniqueScriptable {
public:
    virtual ~UniqueScriptable() = default;
    std::string name;  // the asset's name
    AssetId _id;
    bool _ignoreByAssetList = false;  // left out of registry lists

    const std::string& Id() const { return _id.Id(); }
    bool IgnoreByList() const { return _ignoreByAssetList; }
    // Editor-only id assignment; does nothing in the game.
    void SetupIdInEditor() {}
    // Enabling the asset at run time changes nothing.
    void OnEnable() const {}
};

}  // namespace Tovik::UniqueAssets
