/*
 * Parses JSON text and reads typed fields from it, turning bad input into an AssetError that names
 * the place at fault. Parse follows its position with a stack of frames fed by the parser's
 * events. Afterwards a reader is a pointer to one value plus the path that led there; Child and
 * Items make readers deeper in the same document, so the document must outlive them. The keyed
 * getters fetch through Member, check kind and range, and report through Fail.
 */
#include "engine/assets/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace engine {

// False also when this value is not an object. A member holding null counts as present, so
// OptionalChild returns a reader for it.
bool JsonReader::Has(const std::string& key) const { return _value->is_object() && _value->contains(key); }

namespace {

// Where the parser is: one frame per open object or array.
struct ParseFrame {
    bool isArray = false;
    size_t index = 0;  // array: the element being read
    std::string key;   // object: the member being read
};

// Joins the open frames: member "levels", element 1, member "hp" gives "levels[1].hp". An object
// whose first key is still unread adds nothing.
std::string FramePath(const std::vector<ParseFrame>& frames) {
    std::string path;
    for (const auto& f : frames) {
        if (f.isArray) path += "[" + std::to_string(f.index) + "]";
        else if (!f.key.empty()) path += (path.empty() ? "" : ".") + f.key;
    }
    return path.empty() ? "(top level)" : path;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the file and field say the rest.
std::string WithoutTag(const char* what) {
    std::string s = what;
    if (const auto end = s.find("] "); s.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
        s.erase(0, end + 2);
    return s;
}

}  // namespace

nlohmann::json JsonReader::Parse(const std::string& text, const std::string& file) {
    using Event = nlohmann::json::parse_event_t;
    // Declared outside the try so the handlers can still read where parsing stopped.
    std::vector<ParseFrame> frames;
    // An array index moves on only once its element is complete, so an error inside an element
    // reports that element.
    const auto elementDone = [&frames] {
        if (!frames.empty() && frames.back().isArray) ++frames.back().index;
    };
    const nlohmann::json::parser_callback_t track = [&](int depth, Event event, nlohmann::json& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Depth counts the containers already open, so the 65th nested one is refused; its
                // frame is not pushed yet and the path names where it would sit.
                if (depth >= kMaxDepth)
                    throw AssetError(file, FramePath(frames),
                                     "is nested deeper than " + std::to_string(kMaxDepth) + " levels");
                frames.push_back({event == Event::array_start, 0, {}});
                break;
            case Event::key: frames.back().key = parsed.get<std::string>(); break;
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                // The closed container may itself be an element of the array around it, so the pop
                // has to come first.
                elementDone();
                break;
            case Event::value: elementDone(); break;
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, track);
    } catch (const nlohmann::json::out_of_range& e) {
        throw AssetError(file, FramePath(frames), "holds a number out of range (" + WithoutTag(e.what()) + ")");
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(file, FramePath(frames), "is not valid JSON (" + WithoutTag(e.what()) + ")");
    }
}

void JsonReader::Fail(const std::string& key, const std::string& message) const {
    // A fault in the whole document still names a place: "(top level)", as the parser does.
    const std::string field = key.empty() ? _path : PathOf(key);
    throw AssetError(_file, field.empty() ? "(top level)" : field, message);
}

// Returns a reference into the document, not a copy, which Child relies on when its reader stores
// the address.
const nlohmann::json& JsonReader::Member(const std::string& key) const {
    if (!_value->is_object()) Fail("", "expected an object");
    auto it = _value->find(key);
    if (it == _value->end()) Fail(key, "is missing");
    return *it;
}

JsonReader JsonReader::Child(const std::string& key) const { return JsonReader(Member(key), _file, PathOf(key)); }

std::optional<JsonReader> JsonReader::OptionalChild(const std::string& key) const {
    if (!Has(key)) return std::nullopt;
    return Child(key);
}

std::vector<JsonReader> JsonReader::Array(const std::string& key) const { return Child(key).Items(); }

std::vector<JsonReader> JsonReader::Items() const {
    if (!_value->is_array()) Fail("", "expected an array");
    std::vector<JsonReader> out;
    out.reserve(_value->size());
    for (size_t i = 0; i < _value->size(); ++i)
        out.emplace_back((*_value)[i], _file, _path + "[" + std::to_string(i) + "]");
    return out;
}

namespace {

int64_t ReadInt(const JsonReader& r, const nlohmann::json& v, const std::string& key, int64_t min, int64_t max) {
    int64_t value;
    // Unsigned goes first because is_number_integer is true for it too, and above INT64_MAX the
    // cast would not keep the value.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) r.Fail(key, "is out of range");
        value = static_cast<int64_t>(u);
    } else if (v.is_number_integer()) {
        value = v.get<int64_t>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 and 1e3 pass as 3 and 1000, 3.5 does not. Up to 9e15, which is below 2^53, a double
        // holds each whole number exactly, so the cast loses nothing.
        if (std::floor(d) != d || std::abs(d) > 9e15) r.Fail(key, "expected an integer");
        value = static_cast<int64_t>(d);
    } else {
        r.Fail(key, "expected an integer");
    }
    if (value < min || value > max)
        r.Fail(key, "is " + std::to_string(value) + ", outside " + std::to_string(min) + ".." + std::to_string(max));
    return value;
}

// Shortest readable form: 1e+39, 604800, 0.25.
std::string Shown(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}

double ReadNumber(const JsonReader& r, const nlohmann::json& v, const std::string& key, double min, double max) {
    if (!v.is_number()) r.Fail(key, "expected a number");
    const double d = v.get<double>();
    // NaN compares false with both bounds, so it needs the finite test.
    if (!std::isfinite(d) || d < min || d > max)
        r.Fail(key, "is " + Shown(d) + ", outside " + Shown(min) + ".." + Shown(max));
    return d;
}

}  // namespace

int64_t JsonReader::Int(const std::string& key, int64_t min, int64_t max) const {
    return ReadInt(*this, Member(key), key, min, max);
}
// The fallback covers an absent key only and is not checked against the range; a present value of
// the wrong kind or size still throws.
int64_t JsonReader::IntOr(const std::string& key, int64_t fallback, int64_t min, int64_t max) const {
    return Has(key) ? Int(key, min, max) : fallback;
}
double JsonReader::Number(const std::string& key, double min, double max) const {
    return ReadNumber(*this, Member(key), key, min, max);
}
double JsonReader::NumberOr(const std::string& key, double fallback, double min, double max) const {
    return Has(key) ? Number(key, min, max) : fallback;
}
bool JsonReader::Bool(const std::string& key) const {
    const auto& v = Member(key);
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
}
bool JsonReader::BoolOr(const std::string& key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
std::string JsonReader::String(const std::string& key) const {
    const auto& v = Member(key);
    if (!v.is_string()) Fail(key, "expected a string");
    return v.get<std::string>();
}
std::string JsonReader::StringOr(const std::string& key, std::string fallback) const {
    return Has(key) ? String(key) : fallback;
}
// Matching is exact, case included. With allowed {"easy", "hard"}, "hard" gives 1, so reordering
// the list changes what callers get back.
int JsonReader::Choice(const std::string& key, const std::vector<std::string>& allowed) const {
    const std::string s = String(key);
    for (size_t i = 0; i < allowed.size(); ++i)
        if (allowed[i] == s) return static_cast<int>(i);
    std::string list;
    for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
    Fail(key, "is \"" + s + "\", expected one of: " + list);
}

// The empty key makes Fail report this value's own path.
int64_t JsonReader::AsInt(int64_t min, int64_t max) const { return ReadInt(*this, *_value, "", min, max); }
double JsonReader::AsNumber(double min, double max) const { return ReadNumber(*this, *_value, "", min, max); }
std::string JsonReader::AsString() const {
    if (!_value->is_string()) Fail("", "expected a string");
    return _value->get<std::string>();
}

}  // namespace engine
