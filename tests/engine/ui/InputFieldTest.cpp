// The one-line text entry keeps only well-formed UTF-8: whatever bytes the
// platform hands it (typed text, a pasted name), what it stores and reports
// decodes back to the same code points, with U+FFFD for every broken sequence.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputField.h"
#include "support/TestWorld.h"

namespace {
using namespace engine;

// True when re-encoding the decoded text gives the same bytes back.
bool IsWellFormed(const std::string& text) {
    // A broken sequence decodes to U+FFFD, which is written as three other bytes. A lone 0x80 thus
    // comes back as EF BF BD and the comparison fails.
    std::string again;
    for (uint32_t cp : DecodeUtf8(text)) AppendUtf8(again, cp);
    return again == text;
}

struct BrokenText {
    const char* name;
    std::string bytes;
    // What the field should hold in place of the given bytes, without the letters the test puts
    // around them.
    std::string stored;
};
// Googletest finds this overload by argument type and prints the case name instead of the raw,
// possibly undecodable bytes.
void PrintTo(const BrokenText& c, std::ostream* os) { *os << c.name; }

class InputFieldText : public testing::TestWithParam<BrokenText> {};

TEST_P(InputFieldText, StoresOnlyWellFormedUtf8) {
    testing_support::TestWorld tw;
    auto* field = GameObject::Create("Field")->AddComponent<InputField>();
    std::vector<std::string> reported;
    field->onValueChanged.AddListener([&reported](std::string s) { reported.push_back(std::move(s)); });
    // The letters on both sides must survive. In the cut-short case the Z directly follows an
    // unfinished sequence, and decoding has to pick up again there without swallowing it.
    field->SetText("A" + GetParam().bytes + "Z");
    EXPECT_EQ(field->text(), "A" + GetParam().stored + "Z");
    EXPECT_TRUE(IsWellFormed(field->text()));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], field->text());
}

// U+FFFD encoded as UTF-8. In the cases below it stands once for each rejected byte, so the three
// bytes of an encoded surrogate give three replacements.
const std::string kReplacement = "\xEF\xBF\xBD";
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldText,
    testing::Values(BrokenText{"Accented", "\xC3\xA9", "\xC3\xA9"},
                    BrokenText{"Astral", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    BrokenText{"EncodedSurrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
                    BrokenText{"PastU10FFFF", "\xF4\x90\x80\x80",
                               kReplacement + kReplacement + kReplacement + kReplacement},
                    BrokenText{"OverlongSlash", "\xC0\xAF", kReplacement + kReplacement},
                    BrokenText{"OverlongThreeBytes", "\xE0\x80\xAF", kReplacement + kReplacement + kReplacement},
                    BrokenText{"LoneContinuation", "\x80", kReplacement},
                    BrokenText{"CutShort", "\xE2\x82", kReplacement + kReplacement}),
    [](const testing::TestParamInfo<BrokenText>& info) { return std::string(info.param.name); });

TEST(InputFieldText, TheLimitCountsCodePoints) {
    testing_support::TestWorld tw;
    auto* field = GameObject::Create("Field")->AddComponent<InputField>();
    field->characterLimit = 3;
    // Four two-byte letters go in and three are kept, which is six bytes. A limit counted in bytes
    // would cut the second letter in half.
    field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST(Utf8, CodePointsThatHaveNoEncodingAreWrittenAsTheReplacement) {
    // The first and last surrogates, the first value past U+10FFFF, and the largest 32-bit value.
    for (uint32_t cp : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
        std::string s;
        AppendUtf8(s, cp);
        EXPECT_EQ(s, kReplacement) << std::hex << cp;
    }
}

}  // namespace
