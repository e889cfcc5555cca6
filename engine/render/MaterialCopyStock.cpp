/*
 * Keeps ready-made material instances on shelves, one for each pair of source material and
 * keyword, so that a taker need not copy at that moment. Fill stocks a shelf and Take removes one
 * copy, giving null when nothing usable is left. Copies made from an outdated source are dropped,
 * not handed out.
 */
#include "engine/render/MaterialCopyStock.h"

namespace engine {

MaterialCopyStock::Shelf* MaterialCopyStock::Find(const Material& source, const std::string& keyword) {
    for (Shelf& shelf : _shelves)
        if (shelf.source.get() == &source && shelf.keyword == keyword) return &shelf;
    return nullptr;
}

void MaterialCopyStock::Fill(const MaterialPtr& source, const std::string& keyword, size_t count) {
    if (!source) return;
    Shelf* shelf = Find(*source, keyword);
    if (!shelf) {
        _shelves.push_back({source, keyword, 0, {}, 0, {}});
        shelf = &_shelves.back();
    }
    if (!shelf->Fresh()) shelf->copies.clear();
    shelf->sourceVersion = source->version();
    // Name and queue are public fields that change without raising the version, so they are
    // recorded separately.
    shelf->sourceName = source->name;
    shelf->sourceQueue = source->renderQueue;
    shelf->copies.reserve(count);
    // The count is a total, not an addition: with 3 in stock, asking for 5 makes 2.
    while (shelf->copies.size() < count) {
        MaterialPtr copy = Material::Instance(*source);
        if (!keyword.empty()) copy->EnableKeyword(keyword);
        shelf->copies.push_back(std::move(copy));
    }
}

MaterialPtr MaterialCopyStock::Take(const Material& source, const std::string& keyword) {
    Shelf* shelf = Find(source, keyword);
    if (!shelf || shelf->copies.empty()) return nullptr;
    if (!shelf->Fresh()) {
        shelf->copies.clear();
        return nullptr;
    }
    MaterialPtr copy = std::move(shelf->copies.back());
    shelf->copies.pop_back();
    return copy;
}

size_t MaterialCopyStock::Available(const Material& source, const std::string& keyword) const {
    for (const Shelf& shelf : _shelves)
        if (shelf.source.get() == &source && shelf.keyword == keyword) return shelf.Fresh() ? shelf.copies.size() : 0;
    return 0;
}

}  // namespace engine
