// The catalogue reader: what translators' tools write is read, what is not
// a catalogue is reported by line and skipped, untranslated and fuzzy
// entries count as missing.
#include <gtest/gtest.h>

#include "game/core/StringTable.h"

using gumbrawl::StringTable;

namespace {

// For texts that must parse without complaint. A reported problem fails the test but does not stop
// it, so the caller still gets the table and can show what else is off.
StringTable ParseOk(const std::string& text) {
    std::vector<std::string> problems;
    StringTable table = StringTable::Parse(text, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return table;
}

TEST(StringTableReader, ReadsTheHeaderEntriesContextsAndPluralForms) {
    const StringTable table = ParseOk(R"(# a comment
msgid ""
msgstr ""
"Language: ru\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 ? 0 : 1);\n"

#. the play button
#: game/content/MenuUi.cpp
msgid "PLAY"
msgstr "ИГРАТЬ"

msgctxt "speed"
msgid "Med"
msgstr "Средне"

msgid "A long "
"line"
msgstr "Длинная "
"строка"

msgid "{0} MIN"
msgid_plural "{0} MIN"
msgstr[0] "{0} МИНУТА"
msgstr[1] "{0} МИНУТЫ"
msgstr[2] "{0} МИНУТ"

msgid "Say \"hi\"\n\tthen\\go"
msgstr "x"
)");
    EXPECT_EQ(table.language(), "ru");
    EXPECT_EQ(table.pluralForms(), 3);
    // The header, the entry with an empty msgid and no context, supplies the language and plural
    // count and is not counted. The five are PLAY, Med, the joined line, the plural and the
    // escaped text.
    EXPECT_EQ(table.entries().size(), 5u);
    ASSERT_NE(table.Find("PLAY"), nullptr);
    EXPECT_EQ(table.Find("PLAY")->forms, std::vector<std::string>{"ИГРАТЬ"});
    EXPECT_EQ(table.Find("Med"), nullptr) << "only under its context";
    ASSERT_NE(table.Find("Med", "speed"), nullptr);
    EXPECT_EQ(table.Find("Med", "speed")->forms[0], "Средне");
    ASSERT_NE(table.Find("A long line"), nullptr) << "continued strings are joined";
    EXPECT_EQ(table.Find("A long line")->forms[0], "Длинная строка");
    const auto* minutes = table.Find("{0} MIN");
    ASSERT_NE(minutes, nullptr);
    EXPECT_TRUE(minutes->plural());
    EXPECT_EQ(minutes->forms, (std::vector<std::string>{"{0} МИНУТА", "{0} МИНУТЫ", "{0} МИНУТ"}));
    // The key is the unescaped text, with a real quote, newline, tab and backslash, so lookups use
    // the same string as the C++ source.
    EXPECT_NE(table.Find("Say \"hi\"\n\tthen\\go"), nullptr) << "escapes";
}

// Three ways an entry counts as untranslated, each ending in a null Find without a reported
// problem. The normal entry at the end shows that they do not affect what follows.
TEST(StringTableReader, UntranslatedAndFuzzyEntriesAreMissing) {
    const StringTable table = ParseOk(R"(msgid "EMPTY"
msgstr ""

#, fuzzy
msgid "SHOP"
msgstr "MAGAZIN"

msgid "{0} MIN"
msgid_plural "{0} MIN"
msgstr[0] "{0} MIN"
msgstr[1] ""

msgid "PLAY"
msgstr "JUGAR"
)");
    EXPECT_EQ(table.Find("EMPTY"), nullptr);
    EXPECT_EQ(table.Find("SHOP"), nullptr) << "a fuzzy entry is a guess, not a translation";
    EXPECT_EQ(table.Find("{0} MIN"), nullptr) << "a plural with a form missing";
    ASSERT_NE(table.Find("PLAY"), nullptr) << "the flag belonged to its own entry only";
}

// A catalogue with one fault, the report it must cause and how many entries survive it.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* problem;  // a part of the first reported problem
    size_t kept;          // entries still read
};
// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace. Without
// it a failing parameter is printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class StringTableProblems : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(StringTableProblems, AreReportedByLineAndTheRestIsRead) {
    const BrokenCase& c = GetParam();
    std::vector<std::string> problems;
    const StringTable table = StringTable::Parse(c.text, problems);
    // Has to stop the test here, because the next check reads problems[0].
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_EQ(table.entries().size(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    StringTableReader, StringTableProblems,
    ::testing::Values(BrokenCase{"Duplicate", "msgid \"A\"\nmsgstr \"1\"\n\nmsgid \"A\"\nmsgstr \"2\"\n",
                                 "line 4: \"A\" is there twice", 1},
                      BrokenCase{"Unquoted", "msgid \"A\"\nmsgstr 1\nmsgid \"B\"\nmsgstr \"2\"\n", "line 2", 1},
                      BrokenCase{"BadEscape", "msgid \"A\\q\"\nmsgstr \"1\"\nmsgid \"B\"\nmsgstr \"2\"\n", "line 1", 1},
                      BrokenCase{"StrayString", "\"loose\"\nmsgid \"B\"\nmsgstr \"2\"\n", "continues nothing", 1},
                      BrokenCase{"UnknownKeyword", "msgid \"A\"\nmsgstr \"1\"\nmsgfoo \"x\"\n", "unexpected msgfoo", 1},
                      BrokenCase{"PluralOutOfOrder", "msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[1] \"x\"\n",
                                 "unexpected msgstr[1]", 0},
                      BrokenCase{"IdWithoutText", "msgid \"A\"\nmsgid \"B\"\nmsgstr \"2\"\n", "no msgstr", 1},
                      BrokenCase{"BinaryJunk", "\x01\x02\xff\n", "line 1", 0}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Lookups by parts must find exactly the entry a scan finds: keys that share
// prefixes, contexts that are prefixes of each other, bytes on either side of
// the separator and above 0x7f (UTF-8) all sort as the joined keys do.
TEST(StringTableReader, LookupByPartsFindsWhatAScanFinds) {
    const StringTable table = ParseOk(R"(msgid "A"
msgstr "1"

msgid "AB"
msgstr "2"

msgid "été"
msgstr "3"

msgctxt "A"
msgid "A"
msgstr "4"

msgctxt "AB"
msgid "A"
msgstr "5"

msgctxt "A"
msgid "BA"
msgstr "6"

msgctxt "é"
msgid "A"
msgstr "7"

msgctxt "A"
msgid ""
msgstr "8"
)");
    // The last entry has an empty msgid but a context, so it counts as a normal entry and not as
    // the header.
    ASSERT_EQ(table.entries().size(), 8u);
    struct Probe {
        std::string_view context, english;
    };
    // The first eight probes match the entries in order; the other twelve must find nothing.
    // Several would match if context and text were simply glued together, such as "A" with "AB"
    // against "AB" with "A". The split literal keeps "\x04" from swallowing the A as another hex
    // digit.
    const std::vector<Probe> probes = {
        {"", "A"},
        {"", "AB"},
        {"", "été"},
        {"A", "A"},
        {"AB", "A"},
        {"A", "BA"},
        {"é", "A"},
        {"A", ""},
        {"", ""},
        {"", "B"},
        {"", "é"},
        {"A", "B"},
        {"AB", ""},
        {"B", "A"},
        {"A", "AB"},
        {"\x03", "A"},
        {"A\x05", "A"},
        {"", "A\x04"},
        {"A\x04", "A"},
        {"",
         "\x04"
         "A"},
    };
    size_t found = 0;
    for (const Probe& probe : probes) {
        // The plain scan is the reference. Comparing pointers demands the very same entry, and a
        // scan without a hit leaves null, which Find must return too.
        const StringTable::Entry* scanned = nullptr;
        for (const auto& [key, entry] : table.entries())
            if (entry.context == probe.context && entry.english == probe.english) scanned = &entry;
        EXPECT_EQ(table.Find(probe.english, probe.context), scanned)
            << "context '" << probe.context << "', english '" << probe.english << "'";
        if (scanned) ++found;
    }
    // Guards the list itself: an entry added to the text without a probe, or a mistyped probe,
    // shows up here.
    EXPECT_EQ(found, 8u) << "every entry is probed";
}

}  // namespace
