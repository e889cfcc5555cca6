/*
 * Limits and parses save text, then reads single members with a fallback. ParseGuarded throws for
 * text it cannot accept, while the member readers never reject a whole save: they look the member
 * up through MemberOrNull, check its kind and add a problem line when the fallback replaces a bad
 * value.
 */
#include "game/core/SaveJson.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace gumbrawl::savejson {
using nlohmann::json;

json ParseGuarded(const std::string& text, const std::string& what) {
    if (text.size() > kMaxSaveBytes)
        throw SaveFormatError(what + " is larger than 1 MiB (" + std::to_string(text.size()) + " bytes)");
    // Nesting is counted before the parse so a deep text never reaches the parser's recursion.
    int depth = 0;
    // Brackets inside strings must not count as nesting. The escaped flag keeps a quote after a
    // backslash from ending the string.
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Depth 32 passes and the 33rd open bracket throws. Surplus closing brackets can take
            // the count below zero, but the parser refuses such text anyway.
            if (++depth > kMaxDepth) throw SaveFormatError(what + " is nested deeper than 32 levels");
        } else if (c == ']' || c == '}') --depth;
    }
    // With exceptions turned off, bad text yields a discarded value, so callers have one exception
    // type to catch.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) throw SaveFormatError(what + " is not valid JSON");
    return value;
}

// Floating-point values such as 3.0 are refused. The output may be written even when the range
// test fails, so use it only after true.
bool AsInt(const json& v, int64_t min, int64_t max, int64_t& out) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        out = v.get<int64_t>();
    } else if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        // Without this test a value of 2^63 would turn negative in the cast and could pass a range
        // that allows negatives.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
    } else {
        return false;
    }
    return out >= min && out <= max;
}

namespace {
const json* MemberOrNull(const json& obj, const char* key) {
    // A value that is no object counts as having no members, so its readers return their fallbacks
    // without a problem line.
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
std::string Where(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }
}  // namespace

int64_t Int(const json& obj, const char* key, int64_t fallback, int64_t min, int64_t max,
            std::vector<std::string>& problems, const std::string& where) {
    const json* m = MemberOrNull(obj, key);
    if (!m) return fallback;
    int64_t v = 0;
    if (AsInt(*m, min, max, v)) return v;
    problems.push_back(Where(where, key) + ": " + m->dump() + " is not an integer in [" + std::to_string(min) + ", " +
                       std::to_string(max) + "], using " + std::to_string(fallback));
    return fallback;
}

bool Bool(const json& obj, const char* key, bool fallback, std::vector<std::string>& problems,
          const std::string& where) {
    const json* m = MemberOrNull(obj, key);
    if (!m) return fallback;
    if (m->is_boolean()) return m->get<bool>();
    problems.push_back(Where(where, key) + ": " + m->dump() + " is not true/false");
    return fallback;
}

double Number(const json& obj, const char* key, double fallback, std::vector<std::string>& problems,
              const std::string& where) {
    const json* m = MemberOrNull(obj, key);
    if (!m) return fallback;
    if (m->is_number()) return m->get<double>();
    problems.push_back(Where(where, key) + ": " + m->dump() + " is not a number");
    return fallback;
}

float Float(const json& obj, const char* key, float fallback, float min, float max, std::vector<std::string>& problems,
            const std::string& where) {
    const json* m = MemberOrNull(obj, key);
    if (!m) return fallback;
    if (m->is_number()) {
        const double d = m->get<double>();
        // The range is tested as a double before narrowing, so 1e300 is turned down here and never
        // cast to float.
        if (d >= min && d <= max) return static_cast<float>(d);
    }
    problems.push_back(Where(where, key) + ": " + m->dump() + " is not a number in [" + json(min).dump() + ", " +
                       json(max).dump() + "], using " + json(fallback).dump());
    return fallback;
}

std::string String(const json& obj, const char* key, std::string fallback, std::vector<std::string>& problems,
                   const std::string& where) {
    const json* m = MemberOrNull(obj, key);
    if (!m) return fallback;
    if (m->is_string()) return m->get<std::string>();
    problems.push_back(Where(where, key) + ": " + m->dump() + " is not a string");
    return fallback;
}

}  // namespace gumbrawl::savejson
