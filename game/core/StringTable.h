#pragma once
// One language's texts, read from a gettext catalogue (.po): each entry is
// found by its English original (msgid, with an optional msgctxt), and an
// entry with a msgid_plural holds one text per plural form (msgstr[0..]).
// The reader takes what translators' tools write: comments, "fuzzy" flags
// (such entries count as untranslated), strings continued over several
// lines, the escapes \n \t \" \\; an empty msgstr is untranslated too.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gumbrawl {

class StringTable {
public:
    struct Entry {
        std::string context;  // msgctxt, usually empty
        std::string english;  // msgid
        std::string englishPlural;
        std::vector<std::string> forms;  // msgstr, or msgstr[0], msgstr[1], ...
        bool plural() const { return !englishPlural.empty(); }
    };

    // Reads a catalogue's text; every line it cannot use is described in
    // `problems` (with its line number) and skipped. Never throws.
    static StringTable Parse(std::string_view text, std::vector<std::string>& problems);

    // The translated entry of an English text, or none.
    // Allocation-free: a text looked up every frame costs no heap block.
    const Entry* Find(std::string_view english, std::string_view context = {}) const;

    // The lookup key of an entry: context, EOT, English (as gettext keeps them).
    static std::string KeyOf(std::string_view english, std::string_view context);
    // A key named by its parts, so that a lookup need not join them.
    struct KeyParts {
        std::string_view context;
        std::string_view english;
    };
    // Orders keys as their joined strings, and parts among them.
    struct KeyOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a < b; }
        bool operator()(std::string_view key, const KeyParts& parts) const;
        bool operator()(const KeyParts& parts, std::string_view key) const;
    };
    using Entries = std::map<std::string, Entry, KeyOrder>;

    const Entries& entries() const { return _entries; }
    // From the header entry: "Language" and the nplurals of "Plural-Forms" (0 when absent).
    const std::string& language() const { return _language; }
    int pluralForms() const { return _pluralForms; }

private:
    Entries _entries;
    std::string _language;
    int _pluralForms = 0;
};

}  // namespace gumbrawl
