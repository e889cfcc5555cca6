#pragma once
// Shared by the fuzz targets: a failed property prints what broke and aborts,
// which libFuzzer (and the corpus replay in ctest) reports as a crash.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"

namespace fuzz {

[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Parses the input as game-data file `file` and hands it to `read`. Accepting
// is fine; a refusal must be an AssetError naming `file` and a field. Any other
// exception escapes and is reported by the fuzzer.
template <class Read> void GameDataFile(const uint8_t* data, size_t size, const std::string& file, Read read) {
    try {
        read(engine::JsonReader::Parse(Text(data, size), file));
    } catch (const engine::AssetError& e) {
        if (e.file() != file) Broken("refusal names file '" + e.file() + "', not '" + file + "': " + e.what());
        if (e.field().empty()) Broken(std::string("refusal names no field: ") + e.what());
    }
}

}  // namespace fuzz
