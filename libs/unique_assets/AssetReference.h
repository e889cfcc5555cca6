#pragma once
// An on-demand loadable reference to a data asset: a key plus the loader that
// produces the asset, a load operation that can be waited on, and a release.
// The registry's addressable list holds these; content builders make them.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "libs/unique_assets/UniqueScriptable.h"

namespace Tovik::UniqueAssets {

using AssetPtr = std::shared_ptr<const UniqueScriptable>;

// The handle of one load; completes when waited on.
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::function<AssetPtr()> load) : _load(std::move(load)) {}
    bool IsValid() const { return bool(_load) || _done; }
    bool IsDone() const { return _done; }
    // Blocks until the load has completed and returns its result.
    AssetPtr WaitForCompletion();
    AssetPtr Result() const { return _result; }

private:
    std::function<AssetPtr()> _load;
    AssetPtr _result;
    bool _done = false;
};

class AssetReference {
public:
    AssetReference(std::string key, std::function<AssetPtr()> loader)
        : _key(std::move(key)), _loader(std::move(loader)) {}
    // A reference to a typed asset registered in the resource store.
    template <class T> static std::shared_ptr<AssetReference> FromResources(const std::string& name) {
        return std::make_shared<AssetReference>(name,
                                                [name]() -> AssetPtr { return engine::Resources::Load<T>(name); });
    }

    const std::string& key() const { return _key; }
    AsyncOperationHandle LoadAssetAsync();
    // Forgets the loaded asset.
    void ReleaseAsset();
    AssetPtr Asset() const { return _asset; }
    int loadCount() const { return _loads; }
    int releaseCount() const { return _releases; }

private:
    std::string _key;
    std::function<AssetPtr()> _loader;
    AssetPtr _asset;
    int _loads = 0, _releases = 0;
};

}  // namespace Tovik::UniqueAssets
