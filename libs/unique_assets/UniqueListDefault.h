#pragma once
// A registry over directly referenced assets: id -> asset, built from the
// editor-set array in array order. Unknown ids are logged with the
// dictionary's contents.
#include <optional>
#include <unordered_map>
#include <vector>

#include "libs/unique_assets/UniqueListBase.h"

namespace Tovik::UniqueAssets {

class UniqueListDefault : public UniqueListBase {
public:
    std::optional<std::vector<AssetPtr>> _scriptables;  // unset: nothing to set up

    void UpdateList() override { SetupDictionary(); }
    // Throws std::invalid_argument for a repeated id.
    void SetupDictionary() override;
    AssetPtr IdToAsset(const std::string& id) override;
    void LogAssetStructure() const;
    size_t Count() const { return _order.size(); }

private:
    std::unordered_map<std::string, AssetPtr> _idToAsset;
    std::vector<std::string> _order;  // insertion order, for the structure log
};

}  // namespace Tovik::UniqueAssets
