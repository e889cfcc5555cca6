/*
 * Resolves English texts to the current language through one shared state, which holds the
 * language, the tables loaded so far and the reports already made. The lookups go through Lookup,
 * which tries the current language's table and then the English one; if both fail, callers show
 * the English text they were given. Tables load on first use and stay until Reset. Pseudo has no
 * table of its own: it reads English and alters the result just before it is returned.
 */
#include "game/core/Texts.h"

#include <map>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "game/core/StringTable.h"

namespace gumbrawl::texts {

namespace {

struct State {
    Language current = Language::English;
    std::map<Language, StringTable> tables;  // loaded on first use
    std::set<std::string> missing;
    engine::Event<> changed;
};

State& S() {
    static State state;
    return state;
}

// A failed load is logged and its empty table is kept, so the file is not tried again until Reset.
// Map nodes do not move, so returned references survive later loads, but not Reset.
const StringTable& TableOf(Language language) {
    State& s = S();
    if (language == Language::Pseudo) language = Language::English;
    auto it = s.tables.find(language);
    if (it != s.tables.end()) return it->second;
    const std::string file = std::string("text/") + LanguageCode(language) + ".po";
    std::vector<std::string> problems;
    StringTable table;
    try {
        table = StringTable::Parse(engine::AssetDatabase::Get().LoadText(file), problems);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    for (const auto& p : problems) engine::LogWarning("String table {}: {}", file, p);
    return s.tables.emplace(language, std::move(table)).first->second;
}

void ReportMissing(Language language, std::string_view english, bool inEnglish) {
    std::string what = std::string(LanguageCode(language == Language::Pseudo ? Language::English : language)) + ": " +
                       std::string(english);
    // The set makes each report appear once per language and text; context is not part of the key,
    // so "es: PLAY" covers every context.
    if (!S().missing.insert(what).second) return;
    if (inEnglish) engine::LogWarning("Text \"{}\" is in no string table; shown as it is", english);
    else engine::LogWarning("Text \"{}\" has no {} translation; shown in English", english, LanguageCode(language));
}

// The entry for an English text: the current language's, else English's.
// Reports what is missing (once).
const StringTable::Entry* Lookup(std::string_view english, std::string_view context, Language& from) {
    // `from` ends as the language of the returned entry, since TrCount must choose the plural form
    // by that language's rule, not the current one's.
    const Language current = S().current;
    from = current == Language::Pseudo ? Language::English : current;
    if (const auto* e = TableOf(from).Find(english, context)) return e;
    if (from != Language::English) {
        ReportMissing(current, english, false);
        from = Language::English;
        if (const auto* e = TableOf(Language::English).Find(english, context)) return e;
    }
    ReportMissing(Language::English, english, true);
    return nullptr;
}

std::string Shown(std::string text) { return S().current == Language::Pseudo ? Pseudolocalise(text) : text; }

}  // namespace

Language Current() { return S().current; }

void Use(Language language) {
    State& s = S();
    // Loads even when the language is already current, and before listeners run.
    TableOf(language);
    if (s.current == language) return;
    s.current = language;
    engine::LogInfo("Texts in {}", LanguageCode(language));
    s.changed.Invoke();
}

engine::Event<>& OnLanguageChanged() { return S().changed; }

std::string Tr(std::string_view english, std::string_view context) {
    // In a gettext catalogue the empty msgid is the header entry, which must not be shown as text.
    if (english.empty()) return {};
    Language from = Language::English;
    const StringTable::Entry* e = Lookup(english, context, from);
    return Shown(e ? e->forms[0] : std::string(english));
}

void TrInto(std::string& out, std::string_view english, std::string_view context) {
    if (S().current == Language::Pseudo) {
        out = Tr(english, context);
        return;
    }
    if (english.empty()) {
        out.clear();
        return;
    }
    Language from = Language::English;
    const StringTable::Entry* e = Lookup(english, context, from);
    out.assign(e ? std::string_view(e->forms[0]) : english);
}

std::string TrCount(std::string_view english, long long n, std::string_view context) {
    Language from = Language::English;
    const StringTable::Entry* e = Lookup(english, context, from);
    std::string form(english);
    if (e) {
        const size_t index = static_cast<size_t>(PluralFormOf(from, n));
        // An index past the stored forms takes the last one: index 2 with two forms gives
        // forms[1].
        form = index < e->forms.size() ? e->forms[index] : e->forms.back();
    }
    return Shown(Format(form, {std::to_string(n)}));
}

// Handles single-digit indexes only: "{0} MIN" with "5" gives "5 MIN", while "{10}" is copied
// unchanged. Inserted arguments are not scanned again, so braces inside them stay.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
            if (index < args.size()) {
                out.append(*(args.begin() + index));
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

const std::set<std::string>& ReportedMissing() { return S().missing; }

// Listeners of the change event stay subscribed and are not told of the return to English.
void Reset() {
    State& s = S();
    s.tables.clear();
    s.missing.clear();
    s.current = Language::English;
}

}  // namespace gumbrawl::texts
