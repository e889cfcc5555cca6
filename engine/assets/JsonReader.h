#pragma once
// Reads authored JSON with checks: every failure throws an AssetError naming
// the file and the path of the field ("levels[3].waves[0].delay").
//   JsonReader r(json, "units/knight.json");
//   int hp = r.Int("health", 1, 100000);
//   for (auto item : r.Array("levels")) item.String("name");
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"

namespace engine {

class JsonReader {
public:
    // Parses authored text. Syntax errors, numbers past a double's range and
    // nesting deeper than kMaxDepth throw an AssetError naming the file and the
    // field the parser was in ("(top level)" before the first member).
    static nlohmann::json Parse(const std::string& text, const std::string& file);
    static constexpr int kMaxDepth = 64;

    JsonReader(const nlohmann::json& value, std::string file, std::string path = {})
        : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

    const nlohmann::json& json() const { return *_value; }
    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }
    bool Has(const std::string& key) const;

    JsonReader Child(const std::string& key) const;
    std::optional<JsonReader> OptionalChild(const std::string& key) const;
    std::vector<JsonReader> Array(const std::string& key) const;  // the member must be an array
    std::vector<JsonReader> Items() const;                        // this value must be an array

    int64_t Int(const std::string& key, int64_t min = INT32_MIN, int64_t max = INT32_MAX) const;
    int64_t IntOr(const std::string& key, int64_t fallback, int64_t min = INT32_MIN, int64_t max = INT32_MAX) const;
    double Number(const std::string& key, double min = -1e300, double max = 1e300) const;
    double NumberOr(const std::string& key, double fallback, double min = -1e300, double max = 1e300) const;
    bool Bool(const std::string& key) const;
    bool BoolOr(const std::string& key, bool fallback) const;
    std::string String(const std::string& key) const;
    std::string StringOr(const std::string& key, std::string fallback) const;
    // A string that must be one of `allowed`; returns its index.
    int Choice(const std::string& key, const std::vector<std::string>& allowed) const;

    // This value itself.
    int64_t AsInt(int64_t min = INT32_MIN, int64_t max = INT32_MAX) const;
    double AsNumber(double min = -1e300, double max = 1e300) const;
    std::string AsString() const;

    [[noreturn]] void Fail(const std::string& key, const std::string& message) const;
    std::string PathOf(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

private:
    const nlohmann::json& Member(const std::string& key) const;
    const nlohmann::json* _value;
    std::string _file;
    std::string _path;
};

}  // namespace engine
