/*
 * Reads gettext PO text into an ordered table of translations and looks them up by English text
 * and context. Parse goes line by line and gathers one entry at a time; the start of the next
 * entry, or the end of the text, stores it. Fuzzy or incompletely translated entries are left out,
 * and the entry with neither id nor context supplies the language and plural count. Find compares
 * the two key parts with the stored joined keys, so KeyOrder has to match the layout that KeyOf
 * builds.
 */
#include "game/core/StringTable.h"

#include <cstdlib>

namespace gumbrawl {

namespace {

// Stripping '\r' lets files with Windows line ends read the same. The result points into the
// caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A quoted string with C escapes; nullopt when it is not one.
std::optional<std::string> Unquote(std::string_view s) {
    s = Trim(s);
    // The size check rejects a lone quote, which would count as both the opening and the closing
    // one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return std::nullopt;  // an unescaped quote inside
        if (c == '\\') {
            // A backslash just before the closing quote has nothing to escape. In "a\" (4
            // characters) it stands at index 2, and 2 + 2 reaches the size.
            if (i + 2 >= s.size()) return std::nullopt;
            switch (s[++i]) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case '"': c = '"'; break;
                case '\\': c = '\\'; break;
                default: return std::nullopt;
            }
        }
        out += c;
    }
    return out;
}

// A header field's value ("Language: ru\n...").
std::string HeaderField(const std::string& header, std::string_view name) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find('\n', at);
        if (end == std::string::npos) end = header.size();
        std::string_view line(header.data() + at, end - at);
        // The colon must follow the name directly, so "Language" does not match a "Language-Team:"
        // line.
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':')
            return std::string(Trim(line.substr(name.size() + 1)));
        at = end + 1;
    }
    return {};
}

}  // namespace

// The separator byte is the one gettext uses. It keeps context "ab" with text "c" apart from "a"
// with "bc"; without a context the key starts with it.
std::string StringTable::KeyOf(std::string_view english, std::string_view context) {
    std::string key(context);
    key += '\x04';
    key += english;
    return key;
}

namespace {

// <0, 0 or >0 as `key` sorts before, with or after the joined `parts`.
int CompareWithParts(std::string_view key, const StringTable::KeyParts& parts) {
    // Compares context, separator and English text in turn, as if the parts were joined, but
    // without building a string. substr cuts itself short on a shorter key.
    const std::string_view head = key.substr(0, parts.context.size());
    if (const int c = head.compare(parts.context); c != 0) return c;
    if (key.size() <= parts.context.size()) return -1;  // a prefix of the joined parts
    key.remove_prefix(parts.context.size());
    if (const int c = key.substr(0, 1).compare("\x04"); c != 0) return c;
    return key.substr(1).compare(parts.english);
}

}  // namespace

// The ordered lookup asks in both directions, and a key that sorts neither before nor after the
// parts is the match.
bool StringTable::KeyOrder::operator()(std::string_view key, const KeyParts& parts) const {
    return CompareWithParts(key, parts) < 0;
}

bool StringTable::KeyOrder::operator()(const KeyParts& parts, std::string_view key) const {
    return CompareWithParts(key, parts) > 0;
}

// Null means there is no usable translation. The pointer leads into this table and must not
// outlive it.
const StringTable::Entry* StringTable::Find(std::string_view english, std::string_view context) const {
    const auto it = _entries.find(KeyParts{context, english});
    return it == _entries.end() ? nullptr : &it->second;
}

StringTable StringTable::Parse(std::string_view text, std::vector<std::string>& problems) {
    StringTable table;
    Entry entry;
    // A fuzzy mark stands above its entry while the previous one is still open, so nextFuzzy holds
    // it until the new entry starts.
    bool fuzzy = false, nextFuzzy = false, started = false, hasId = false;
    std::string* target = nullptr;  // the string a continuation line extends
    int lineNumber = 0, entryLine = 0;

    const auto finish = [&] {
        if (!started) return;
        started = false;
        target = nullptr;
        const bool translated = !entry.forms.empty() && [&] {
            for (const auto& f : entry.forms)
                if (f.empty()) return false;
            return true;
        }();
        // Tested only when the entry is complete, because a long text also begins with an empty
        // msgid and continues on the following lines. A fuzzy header still counts.
        if (entry.english.empty() && entry.context.empty()) {  // the header
            if (!entry.forms.empty()) {
                table._language = HeaderField(entry.forms[0], "Language");
                const std::string plural = HeaderField(entry.forms[0], "Plural-Forms");
                if (const size_t n = plural.find("nplurals="); n != std::string::npos)
                    table._pluralForms = std::atoi(plural.c_str() + n + 9);
            }
        } else if (translated && !fuzzy) {
            const std::string key = KeyOf(entry.english, entry.context);
            // The first of two equal entries stays in the table.
            if (table._entries.count(key))
                problems.push_back("line " + std::to_string(entryLine) + ": \"" + entry.english + "\" is there twice");
            else table._entries.emplace(key, std::move(entry));
        }
        entry = Entry{};
        fuzzy = false;
    };

    size_t at = 0;
    // The last line may lack a newline: for "a\nb" the position goes 0, 2, 4 and passes the size,
    // 3.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        const auto problem = [&](const std::string& what) {
            problems.push_back("line " + std::to_string(lineNumber) + ": " + what);
        };
        // Ends the current string but not the entry, so a msgstr after a blank line still belongs
        // to it.
        if (line.empty()) {
            target = nullptr;
            continue;
        }
        if (line.front() == '#') {
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
            continue;
        }
        if (line.front() == '"') {
            const auto value = Unquote(line);
            if (!target) problem("a string that continues nothing");
            else if (!value) problem("not a well-formed string");
            else *target += *value;
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const auto value = space == std::string_view::npos ? std::nullopt : Unquote(line.substr(space));
        if (!value) {
            problem("not a keyword and a quoted string");
            target = nullptr;
            continue;
        }
        // An entry starts with its msgctxt or, without one, with its msgid.
        const bool continuesContext = keyword == "msgid" && started && !hasId && entry.forms.empty();
        // A msgid right after its msgctxt stays in that entry; a second msgid finds hasId set and
        // opens a new one.
        if (keyword == "msgctxt" || (keyword == "msgid" && !continuesContext)) {
            if (started && entry.forms.empty()) problem("the entry before has no msgstr");
            finish();
            started = true;
            hasId = false;
            // Set after finish, which clears the flag for the entry it closes.
            fuzzy = nextFuzzy;
            nextFuzzy = false;
            entryLine = lineNumber;
        }
        if (keyword == "msgctxt") {
            entry.context = *value;
            target = &entry.context;
        } else if (keyword == "msgid") {
            entry.english = *value;
            target = &entry.english;
            hasId = true;
        } else if (keyword == "msgid_plural" && hasId) {
            entry.englishPlural = *value;
            target = &entry.englishPlural;
        } else if (keyword == "msgstr" && hasId && !entry.plural() && entry.forms.empty()) {
            entry.forms.push_back(*value);
            target = &entry.forms.back();
        } else if (keyword.substr(0, 7) == "msgstr[" && hasId && entry.plural() &&
                   keyword == "msgstr[" + std::to_string(entry.forms.size()) + "]") {
            // Plural forms must come in order: after two of them only msgstr[2] is accepted. The
            // target is taken anew because push_back may move the strings.
            entry.forms.push_back(*value);
            target = &entry.forms.back();
        } else {
            problem("unexpected " + std::string(keyword));
            // Keeps continuation lines of the rejected keyword from being added to the string
            // before it.
            target = nullptr;
        }
    }
    // The last entry has no successor to close it.
    finish();
    return table;
}

}  // namespace gumbrawl
