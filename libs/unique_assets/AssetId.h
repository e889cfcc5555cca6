#pragma once
// A permanent text id of a data asset (a GUID in its 36-character text form).
// Converts to and from text implicitly; ToAsset resolves it through the
// registry (include UniqueAssetList.h to use it).
#include <memory>
#include <string>
#include <typeindex>

namespace Tovik::UniqueAssets {

struct AssetId {
    std::string _id;

    AssetId() = default;
    AssetId(std::string id) : _id(std::move(id)) {}
    AssetId(const char* id) : _id(id ? id : "") {}
    operator std::string() const { return _id; }

    const std::string& Id() const { return _id; }
    std::string ToString() const { return _id; }
    static AssetId Empty() { return AssetId(std::string()); }

    // Sets a new random GUID text.
    void Generate();
    bool IsNullOrEmpty() const { return _id.empty(); }
    template <class T> std::shared_ptr<const T> ToAsset() const;

    friend bool operator==(const AssetId& a, const AssetId& b) { return a._id == b._id; }
};

// Marks an AssetId field for the editor's asset picker; no run-time effect.
struct ShowAssetFieldAttribute {
    explicit ShowAssetFieldAttribute(std::type_index assetType) : AssetType(assetType) {}
    std::type_index AssetType;
};

}  // namespace Tovik::UniqueAssets
