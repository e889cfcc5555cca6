#pragma once
// Per-renderer material copies made ahead of need, at a loading moment: a
// copy is exactly what Material::Instance(source) would make at that moment
// (with one keyword enabled when asked), handed out once, never recycled. A
// copy whose source has changed since it was made is dropped, not handed out.
// A World service.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class World;

class MaterialCopyStock {
public:
    explicit MaterialCopyStock(World&) {}
    // Makes copies of `source` (with `keyword` enabled unless it is empty) until `count` wait.
    void Fill(const MaterialPtr& source, const std::string& keyword, size_t count);
    // A waiting copy of `source` with `keyword`, or null when none waits.
    MaterialPtr Take(const Material& source, const std::string& keyword);
    size_t Available(const Material& source, const std::string& keyword) const;

private:
    struct Shelf {
        MaterialPtr source;
        std::string keyword;
        uint64_t sourceVersion = 0;
        std::string sourceName;
        int sourceQueue = 0;
        std::vector<MaterialPtr> copies;
        bool Fresh() const {
            return source->version() == sourceVersion && source->renderQueue == sourceQueue &&
                   source->name == sourceName;
        }
    };
    Shelf* Find(const Material& source, const std::string& keyword);
    std::vector<Shelf> _shelves;
};

}  // namespace engine
