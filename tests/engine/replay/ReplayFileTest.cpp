/*
 * Puts replay files together by hand and checks that ParseReplay reads a good one and refuses
 * damaged ones. A file is a text head, then binary records up to an end record, then the ending as
 * text lines. The damaged cases break one of these parts, and each lists the words its error
 * message must contain.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/replay/InputRecords.h"
#include "engine/replay/ReplayFile.h"

namespace {

std::string ValidHead() {
    engine::ReplayHeader header;
    header.gameVersion = "1.2.3";
    header.assetsFingerprint = "00ff";
    header.fixedStep = 0.02f;
    header.screenWidth = 540, header.screenHeight = 960;
    header.files.emplace_back("save", "{}");
    return header.Serialise();
}

// Takes ints so that values above 0x7f can be written plainly; as char literals in braces they
// could be refused as narrowing.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += char(b);
    return out;
}

TEST(ReplayFile, ReadsBackWhatItWrites) {
    const std::string text = ValidHead() +
                             Bytes({engine::replay_records::kMouse, 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40,
                                    engine::replay_records::kStep, 0x96, 0x01, engine::replay_records::kEnd}) +
                             "note on demand\noutcome 00000000000000ab\n  round 1 level 2 defeat\n";
    const engine::ReplayFile file = engine::ParseReplay(text, "ok");
    EXPECT_EQ(file.header.gameVersion, "1.2.3");
    // An exact comparison, so the step has to pass through the text head without losing a bit.
    EXPECT_EQ(file.header.fixedStep, 0.02f);
    // The step count is stored seven bits to a byte, lowest first: 0x96 gives 22 and 0x01 adds
    // 128, which makes 150.
    EXPECT_EQ(file.frames, 150);
    EXPECT_EQ(file.ending.note, "on demand");
    // The outcome line is read as hexadecimal, and the indent of the lines after it is removed.
    EXPECT_EQ(file.ending.outcome, 0xabu);
    EXPECT_EQ(file.ending.outcomeLines.at(0), "round 1 level 2 defeat");
}

struct BadReplay {
    const char* name;
    std::string bytes;
    const char* says;
};

void PrintTo(const BadReplay& c, std::ostream* os) { *os << c.name; }

class ReplayFileRefuses : public ::testing::TestWithParam<BadReplay> {};

TEST_P(ReplayFileRefuses, NamingWhatIsWrong) {
    // Only a std::runtime_error counts as a refusal. Any other exception leaves the test body, and
    // gtest reports it as a failure.
    try {
        engine::ParseReplay(GetParam().bytes, "bad.replay");
        FAIL() << "read a broken replay";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("replay 'bad.replay'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// This head is whole, so cases that append to it reach the records before they fail. The case that
// cuts it in half has to fail inside the head.
const std::string kHead = ValidHead();
INSTANTIATE_TEST_SUITE_P(
    Damage, ReplayFileRefuses,
    ::testing::Values(BadReplay{"NotAReplay", "{\"gold\":1}\n", "not a replay"},
                      BadReplay{"NewerFormat", "GUMBRAWL-REPLAY 9\n", "format 9"},
                      BadReplay{"HeadCutShort", kHead.substr(0, kHead.size() / 2), "ends early"},
                      BadReplay{"NoEnd", kHead + Bytes({engine::replay_records::kStep, 3}), "no end"},
                      BadReplay{"UnknownRecord", kHead + Bytes({0x7f, engine::replay_records::kEnd}), "unknown"},
                      BadReplay{"ZeroSteps", kHead + Bytes({engine::replay_records::kStep, 0}), "step count"},
                      BadReplay{"TooManyTouches", kHead + Bytes({engine::replay_records::kTouches, 200}),
                                "touch count"},
                      BadReplay{"EndlessVarint", kHead + std::string(12, char(0x81)), "unknown"},
                      BadReplay{"NoScreen", "GUMBRAWL-REPLAY 1\ngame 1\nstep recorded\ninput\n\x02", "lacks"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
