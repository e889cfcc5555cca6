// The unique-asset registry: ids, references, the two list kinds and the registry asset.
#include <stdexcept>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "libs/unique_assets/UniqueAssetList.h"
#include "libs/unique_assets/UniqueListDefault.h"

namespace Tovik::UniqueAssets {

// Resolves permanent text ids to shared data assets, either from a direct list or from an
// addressable list that loads an asset on first lookup. The static UniqueAssetList helpers fetch
// the registry asset on first use, cache it and forward to its addressable list. SetupDictionary
// must run before lookups and again after a source list changes, because lookups read the maps it
// builds and not the lists. A first addressable lookup passes from the id's handle to its
// AssetReference and then to an AsyncOperationHandle, whose wait runs the loader.
void AssetId::Generate() { _id = engine::Guid::NewGuid().ToString(); }

// The loader runs inside this call, on the caller's thread. A null result still counts as done,
// while a loader that throws leaves the handle not done, so the next wait runs it again.
AssetPtr AsyncOperationHandle::WaitForCompletion() {
    if (!_done && _load) {
        _result = _load();
        _done = true;
    }
    return _result;
}

// Nothing is loaded here: the counter and _asset change only when the returned handle is waited
// on. The lambda keeps a plain this, so the reference must outlive that wait.
AsyncOperationHandle AssetReference::LoadAssetAsync() {
    return AsyncOperationHandle([this]() {
        ++_loads;
        _asset = _loader ? _loader() : nullptr;
        return _asset;
    });
}

// Drops only this reference's share; the asset lives on while others hold a pointer to it.
void AssetReference::ReleaseAsset() {
    _asset.reset();
    ++_releases;
}

// --- UniqueListDefault

void UniqueListDefault::SetupDictionary() {
    // An unset list leaves the earlier dictionary untouched, whereas a set but empty one clears
    // it.
    if (!_scriptables) return;
    _idToAsset.clear();
    _order.clear();
    for (const AssetPtr& asset : *_scriptables) {
        if (!asset) {
            engine::LogError("Unique asset list holds an empty entry; it is skipped");
            continue;
        }
        // emplace does not overwrite, so ids A, B, A throw at the third asset with A and B already
        // stored. Two assets with empty ids collide in the same way.
        if (!_idToAsset.emplace(asset->Id(), asset).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + asset->Id());
        _order.push_back(asset->Id());
    }
}

AssetPtr UniqueListDefault::IdToAsset(const std::string& id) {
    if (auto it = _idToAsset.find(id); it != _idToAsset.end()) return it->second;
    if (id.empty()) return nullptr;
    engine::LogError("Asset with id |{}| is null. Current _idToAsset Count = {}", id, _idToAsset.size());
    LogAssetStructure();
    return nullptr;
}

void UniqueListDefault::LogAssetStructure() const {
    engine::LogInfo("--- Start of _idToAsset Dictionary ---");
    std::string lines;
    for (const std::string& id : _order) {
        // _order and _idToAsset are cleared and filled together, so at() finds each listed id.
        const AssetPtr& asset = _idToAsset.at(id);
        if (!lines.empty()) lines += '\n';
        lines += id + " - " + (asset ? asset->name : std::string("null"));
    }
    engine::LogInfo("{}", lines);
    engine::LogInfo("--- End of _idToAsset Dictionary ---");
    engine::LogInfo("--- Start of _scriptables List ---");
    std::string names;
    if (_scriptables)
        for (const AssetPtr& asset : *_scriptables) {
            if (!names.empty()) names += '\n';
            names += asset ? asset->name : std::string("null");
        }
    engine::LogInfo("{}", names);
    engine::LogInfo("--- End of _scriptables List ---");
}

// --- UniqueListAddressable

void UniqueListAddressable::SetupDictionary() {
    // Loaded assets are released before the clear because the handles hold the record of what was
    // loaded. New handles start unloaded, so the next lookup loads again.
    if (_references) {
        for (auto& [id, handle] : _idToAsset)
            if (handle.IsLoaded && handle.AssetRef()) handle.AssetRef()->ReleaseAsset();
        _idToAsset.clear();
        for (const UniqueReference& ref : *_references)
            if (!_idToAsset.emplace(ref.Id, AssetReferenceHandle(ref.AssetRef, false)).second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + ref.Id);
    }
    // Ids are checked for repeats within each map only; one present in both is answered by its
    // reference first.
    if (_fallbackList) {
        _fallbackIdToAsset.clear();
        for (const AssetPtr& asset : *_fallbackList) {
            if (!asset) {
                engine::LogError("Unique asset fallback list holds an empty entry; it is skipped");
                continue;
            }
            if (!_fallbackIdToAsset.emplace(asset->Id(), asset).second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + asset->Id());
        }
    }
}

AssetPtr UniqueListAddressable::IdToAsset(const std::string& id) {
    if (auto it = _idToAsset.find(id); it != _idToAsset.end() && it->second.AssetRef()) {
        AssetReferenceHandle& handle = it->second;
        // A load that gave null is remembered as well, so later lookups return null without
        // loading again until the next set-up.
        if (handle.IsLoaded) return handle.AssetRef()->Asset();
        handle.Operation = handle.AssetRef()->LoadAssetAsync();
        AssetPtr asset = handle.Operation.WaitForCompletion();
        handle.IsLoaded = true;
        return asset;
    }
    if (auto it = _fallbackIdToAsset.find(id); it != _fallbackIdToAsset.end()) return it->second;
    if (!id.empty())
        engine::LogError("Asset with id |{}| is null. Current _idToAsset Count = {}", id, _idToAsset.size());
    return nullptr;
}

// Never starts a load. Ids known only to the fallback list give null, since those assets have no
// reference.
std::shared_ptr<AssetReference> UniqueListAddressable::IdToRef(const std::string& id) const {
    auto it = _idToAsset.find(id);
    return it == _idToAsset.end() ? nullptr : it->second.AssetRef();
}

// --- UniqueAssetList

std::shared_ptr<const UniqueAssetList> UniqueAssetList::_instance;

std::shared_ptr<const UniqueAssetList> UniqueAssetList::Instance() {
    // Only a successful load is cached; while the registry is missing, each call tries and logs
    // again.
    if (!_instance) {
        _instance = engine::Resources::Load<UniqueAssetList>(AssetName);
        if (!_instance)
            engine::LogError(
                "Unique Asset List not found in Resources. Create new list asset in any Resources folder and keep "
                "it's default name");
    }
    return _instance;
}

void UniqueAssetList::SetupRuntime() {
    // Checking first keeps a missing registry to one log line, as SetupDictionary calls Instance
    // again.
    if (Instance()) SetupDictionary();
}

void UniqueAssetList::SetupDictionary() {
    if (auto list = Instance()) list->List()->SetupDictionary();
}

void UniqueAssetList::UpdateList() const { _listImplementation->UpdateList(); }

void UniqueAssetList::UpdateScriptablesList() {
    if (auto list = Instance()) list->UpdateList();
}

AssetPtr UniqueAssetList::IdToAsset(const std::string& id) {
    // The local shared_ptr keeps the registry alive through the lookup, even if a loader calls
    // ClearInstance.
    auto list = Instance();
    return list ? list->List()->IdToAsset(id) : nullptr;
}

std::shared_ptr<AssetReference> UniqueAssetList::IdToReference(const std::string& id) {
    auto list = Instance();
    return list ? list->List()->IdToRef(id) : nullptr;
}

}  // namespace Tovik::UniqueAssets
