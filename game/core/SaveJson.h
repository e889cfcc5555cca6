#pragma once
// Guarded reading of untrusted save text: size and nesting limits before the
// parse, and member readers that check kind and range, fall back to a given
// value and say what they repaired.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace gumbrawl {

// The text cannot be used as a save at all (unparsable, too big, too deep).
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace savejson {

inline constexpr size_t kMaxSaveBytes = 1024 * 1024;
inline constexpr int kMaxDepth = 32;

// Parses with the limits above; throws SaveFormatError naming what failed.
nlohmann::json ParseGuarded(const std::string& text, const std::string& what);

// A member read with a fallback: a missing member gives the fallback quietly,
// a member of the wrong kind or out of range gives it with a problem line.
int64_t Int(const nlohmann::json& obj, const char* key, int64_t fallback, int64_t min, int64_t max,
            std::vector<std::string>& problems, const std::string& where);
bool Bool(const nlohmann::json& obj, const char* key, bool fallback, std::vector<std::string>& problems,
          const std::string& where);
double Number(const nlohmann::json& obj, const char* key, double fallback, std::vector<std::string>& problems,
              const std::string& where);
// A number kept as a float: outside [min, max] (or past a float's range) gives the fallback with a problem line.
float Float(const nlohmann::json& obj, const char* key, float fallback, float min, float max,
            std::vector<std::string>& problems, const std::string& where);
std::string String(const nlohmann::json& obj, const char* key, std::string fallback, std::vector<std::string>& problems,
                   const std::string& where);
// An integer value itself (array element); nullopt-like: returns false when bad.
bool AsInt(const nlohmann::json& v, int64_t min, int64_t max, int64_t& out);

}  // namespace savejson
}  // namespace gumbrawl
