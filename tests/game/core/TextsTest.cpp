// The shipped string tables and the lookups through them: every language
// holds every English text, with its placeholders and plural forms, in
// glyphs the font atlas has; the English table is the game's own wording;
// a text a table lacks shows in English and is reported once.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Font.h"
#include "game/GameEntry.h"
#include "game/core/StringTable.h"
#include "game/core/Texts.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace gumbrawl;

namespace {

// Reads one language from the asset folder, with the file named after the language code, such as
// text/es.po for Spanish. Parse problems go into the caller's list, so each caller decides whether
// they matter.
StringTable ShippedTable(Language language, std::vector<std::string>& problems) {
    RegisterGame();
    const std::string text =
        engine::AssetDatabase::Get().LoadText(std::string("text/") + LanguageCode(language) + ".po");
    return StringTable::Parse(text, problems);
}

// A multiset ignores order but counts repeats: "{0} {1}" equals "{1} {0}", while "{0} {0}" differs
// from "{0}". A translation may move its placeholders but not drop or double one. The pattern
// covers a single digit in braces.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> out;
    static const std::regex placeholder(R"(\{\d\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(ShippedTexts, EveryLanguageHoldsEveryEnglishTextWithItsPlaceholdersAndForms) {
    std::vector<std::string> problems;
    const StringTable english = ShippedTable(Language::English, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    // An empty or cut-off English table would let the loops below pass with little or nothing to
    // check.
    ASSERT_GT(english.entries().size(), 50u);
    for (const auto& [key, entry] : english.entries()) {
        // The English table is the wording the game was written in.
        if (entry.plural()) EXPECT_EQ(entry.forms, (std::vector<std::string>{entry.english, entry.englishPlural}));
        else EXPECT_EQ(entry.forms, std::vector<std::string>{entry.english});
    }
    for (Language language : kShippedLanguages) {
        SCOPED_TRACE(LanguageCode(language));
        // Keeps problems of the previous language from being blamed on this one.
        problems.clear();
        const StringTable table = ShippedTable(language, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(table.language(), LanguageCode(language));
        EXPECT_EQ(table.pluralForms(), PluralFormCount(language));
        for (const auto& [key, entry] : english.entries()) {
            const StringTable::Entry* translated = table.Find(entry.english, entry.context);
            if (!translated) {
                ADD_FAILURE() << "no translation of \"" << entry.english << "\"";
                // Goes on with the next text, so one run lists the missing ones together, and the
                // null pointer is not used below.
                continue;
            }
            EXPECT_EQ(translated->plural(), entry.plural()) << entry.english;
            // A plural needs one form for each plural class of the language, such as the three
            // Russian ones for minutes; a plain text has one.
            EXPECT_EQ(translated->forms.size(), entry.plural() ? size_t(PluralFormCount(language)) : 1u)
                << entry.english;
            // The singular English text is the measure for every form, so a translated singular
            // may not leave out its {0}.
            for (const auto& form : translated->forms)
                EXPECT_EQ(Placeholders(form), Placeholders(entry.english)) << entry.english << " -> " << form;
        }
        // The opposite direction: a translation whose English text was changed or removed would
        // otherwise stay in the table unnoticed.
        for (const auto& [key, entry] : table.entries())
            EXPECT_NE(english.Find(entry.english, entry.context), nullptr)
                << "\"" << entry.english << "\" is not an English text of the game";
    }
}

TEST(ShippedTexts, TheFontAtlasHoldsEveryLetterOfEveryLanguage) {
    const engine::Font* regular = engine::Font::Default(false);
    const engine::Font* bold = engine::Font::Default(true);
    if (!regular || !bold) {
        // Installed but not baked would be an atlas too small for the letters.
        for (const auto& folder : engine::Font::SearchFolders())
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "DejaVuSans.ttf")) << folder;
        GTEST_SKIP() << "DejaVu Sans not installed";
    }
    std::vector<std::string> problems;
    for (Language language : kShippedLanguages) {
        const StringTable table = ShippedTable(language, problems);
        for (const auto& [key, entry] : table.entries())
            for (const std::string& form : entry.forms)
                for (uint32_t cp : engine::DecodeUtf8(Pseudolocalise(form) + form + LanguageNativeName(language))) {
                    // Besides the shipped form this covers its pseudolocalised version and the
                    // language's own name, as both bring in letters the tables may not contain.
                    // Regular and bold must each have the glyph.
                    EXPECT_TRUE(regular->HasGlyph(cp) && bold->HasGlyph(cp))
                        << LanguageCode(language) << ": U+" << std::hex << cp << " in \"" << form << "\"";
                }
    }
    EXPECT_TRUE(regular->HasGlyph(0x2026)) << "the ellipsis a cut text ends in";
    EXPECT_FALSE(regular->HasGlyph(0x4E00)) << "a letter outside the atlas";
    // A missing letter takes the width of the question mark, so measured text agrees with what is
    // drawn.
    EXPECT_EQ(regular->Glyph(0x4E00).advance, regular->Glyph('?').advance) << "draws as '?'";
}

TEST(ShippedTexts, CountsAndTimesReadAsEachLanguageWritesThem) {
    struct Case {
        Language language;
        long long minutes;
        const char* expected;
    };
    // The Russian rows cover its three forms. 1 and 21 end in 1 and take the first, 3 takes the
    // second, 15 the third. 112 ends in 2 but its last two digits are 12, and 11 to 14 take the
    // third form, so a rule that looks at the last digit alone fails here.
    const Case cases[] = {
        {Language::English, 15, "15 MIN"},     {Language::English, 1, "1 MIN"},
        {Language::German, 15, "15 MIN."},     {Language::Spanish, 2, "2 MIN"},
        {Language::Russian, 1, "1 МИНУТА"},    {Language::Russian, 3, "3 МИНУТЫ"},
        {Language::Russian, 15, "15 МИНУТ"},   {Language::Russian, 21, "21 МИНУТА"},
        {Language::Russian, 112, "112 МИНУТ"},
    };
    RegisterGame();
    for (const Case& c : cases) {
        texts::Use(c.language);
        EXPECT_EQ(TrCount("{0} MIN", c.minutes), c.expected) << LanguageCode(c.language);
    }
    texts::Use(Language::English);
    EXPECT_EQ(Tr("FREE"), "FREE");
    EXPECT_EQ(Tr("SOUND") + " " + Tr("ON"), "SOUND ON");
    EXPECT_EQ(texts::Format(Tr("LEVEL {0}"), {"7"}), "LEVEL 7");
    texts::Use(Language::Pseudo);
    // The pseudo language alters the letters, but {0} has to survive that or the number could not
    // be filled in.
    EXPECT_EQ(texts::Format(Tr("LEVEL {0}"), {"7"}).find("7") != std::string::npos, true);
    EXPECT_EQ(Tr("PLAY").front(), '[');
    // Covers the lookups in all the languages used above, not just the last.
    EXPECT_TRUE(texts::ReportedMissing().empty());
    // The chosen language is shared state, so it is put back for the tests that follow.
    texts::Reset();
}

// A small asset folder of our own: an English table and a Spanish one that lacks a text.
struct OwnTables : ::testing::Test {
    // The old root is saved before it is replaced. Reset comes after SetRoot and after the files
    // are written, so the lookups start afresh from this folder and not from tables used earlier.
    void SetUp() override {
        RegisterGame();
        shipped = engine::AssetDatabase::Get().root();
        std::filesystem::create_directories(folder / "text");
        std::ofstream(folder / "text" / "en.po")
            << "msgid \"PLAY\"\nmsgstr \"PLAY\"\n\nmsgid \"SHOP\"\nmsgstr \"SHOP\"\n"
            << "msgid \"{0} MIN\"\nmsgid_plural \"{0} MIN\"\n"
            << "msgstr[0] \"{0} MIN\"\nmsgstr[1] \"{0} MIN\"\n";
        // SHOP and the minutes plural are left out on purpose, and there is no German file at all;
        // the tests below rely on both gaps.
        std::ofstream(folder / "text" / "es.po") << "msgid \"PLAY\"\nmsgstr \"JUGAR\"\n";
        engine::AssetDatabase::Get().SetRoot(folder.path());
        texts::Reset();
    }
    // Drops what was read from the temporary folder and points the asset database back at the
    // shipped one, so later tests see the real tables.
    void TearDown() override {
        texts::Reset();
        engine::AssetDatabase::Get().SetRoot(shipped);
    }
    flow_test::TempFolder folder;
    std::filesystem::path shipped;
};

TEST_F(OwnTables, AMissingTextShowsInEnglishAndIsReportedOnce) {
    int changes = 0;
    // The handler refers to a local variable, so it has to be removed before the test returns.
    const auto token = texts::OnLanguageChanged().Add([&] { ++changes; });
    texts::Use(Language::Spanish);
    EXPECT_EQ(changes, 1);
    texts::Use(Language::Spanish);
    EXPECT_EQ(changes, 1) << "no change, no event";
    EXPECT_EQ(Tr("PLAY"), "JUGAR");
    EXPECT_EQ(Tr("SHOP"), "SHOP");
    EXPECT_EQ(Tr("SHOP"), "SHOP");
    EXPECT_EQ(TrCount("{0} MIN", 5), "5 MIN");
    EXPECT_EQ(Tr("NOWHERE"), "NOWHERE") << "in no table at all: as it is";
    EXPECT_EQ(Tr(""), "");
    // SHOP and the plural are in the English table, so they are reported for Spanish alone.
    // NOWHERE fails in both tables and gets two lines. The empty text is not reported.
    EXPECT_EQ(texts::ReportedMissing(),
              (std::set<std::string>{"es: SHOP", "es: {0} MIN", "es: NOWHERE", "en: NOWHERE"}));
    texts::OnLanguageChanged().Remove(token);
}

TEST_F(OwnTables, ALanguageWithoutATableShowsEnglish) {
    texts::Use(Language::German);
    // The choice stands even though no table was found; just the shown texts fall back to English.
    EXPECT_EQ(texts::Current(), Language::German);
    EXPECT_EQ(Tr("PLAY"), "PLAY");
    EXPECT_EQ(texts::ReportedMissing(), std::set<std::string>{"de: PLAY"});
}

TEST_F(OwnTables, TextsWrittenIntoAStringMatchTrAndReuseItsRoom) {
    const char* probes[] = {"PLAY", "SHOP", "NOWHERE", ""};
    for (Language language : {Language::English, Language::Spanish, Language::Pseudo}) {
        texts::Use(language);
        std::string out;
        // 64 bytes are more than the probes need in English or Spanish, so a changed data pointer
        // means the string was given new storage.
        out.reserve(64);
        const char* room = out.data();
        for (const char* english : probes) {
            // Replaces what the last round left in out; appending would fail the comparison from
            // the second probe on.
            TrInto(out, english);
            EXPECT_EQ(out, Tr(english)) << LanguageCode(language) << ": " << english;
            // The storage check is left out for the pseudo language; its text must still equal
            // what Tr returns.
            if (language != Language::Pseudo) {
                EXPECT_EQ(out.data(), room) << "written into the room it had";
            }
        }
    }
}

}  // namespace
