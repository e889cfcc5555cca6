/*
 * Checks how SaveGame turns into JSON text and back. A fixed record is compared byte for byte with
 * a stored file, read back from it, and also parsed by python3 and jq. Hand-written texts show
 * which faults are repaired and listed in repairs, and which make FromJSON throw SaveFormatError.
 * Two seeded loops widen this: random valid records must come back unchanged, and randomly damaged
 * copies of the stored file must be refused or give usable records. ToJSON also refreshes
 * chestsJsons inside the record, so a record is written before it is compared with one that was
 * read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <set>

#include "engine/platform/AtomicFile.h"
#include "game/core/SaveGame.h"
#include "game/core/SaveJson.h"
#include "tests/game/support/FlowTestSupport.h"
#include "tests/game/support/SaveRoundTrip.h"

namespace {
using namespace gumbrawl;

// Built from the source folder given at compile time, so the test finds the file whatever the
// working directory is.
const std::filesystem::path kGolden =
    std::filesystem::path(GUMBRAWL_SOURCE_DIR) / "tests" / "game" / "core" / "golden" / "known_record.save";

// Fields not set here keep their defaults, and these reach the golden file too: the open cost of
// 300 that python3 and jq print below is such a default. Changing a value here changes the bytes
// KnownRecord writes.
ChestConfiguration WoodenChest() {
    ChestConfiguration c;
    c.isValid = true;
    c.moneyGainedRange = {40, 120};
    c.cardTypesGainedRange = {1, 3};
    c.cardTypesAvailable = {UnitClass::Swords, UnitClass::Ninja};
    c.cardPartsGainedRange = {1, 5};
    c.chestImageActive = "chest_wooden_open";
    c.chestImageInactive = "chest_wooden_closed";
    return c;
}

// The order of the cardProgresses lines matters: the table keeps insertion order, so the keys are
// written as [0, 6, 4, 3, 2] and not sorted. Swapping two lines breaks the byte comparison and the
// python3 check.
SaveGame KnownRecord() {
    SaveGame s;
    s.lastCompletedLevel = 3;
    s.levelSequence = {2, 0, 1};
    s.attempts = 2;
    s.winCombo = -1;
    s.gold = 1234;
    // Quotes have to be escaped in JSON and the last letter takes two bytes in UTF-8, so the name
    // exercises both.
    s.profileName = "Ann \"Gum\" \xC3\x9C";
    s.profileIcon = EnumPlayerIcons::PinkHair;
    s.cardProgresses[UnitClass::Swords] = {true, 3, 1, false};
    s.cardProgresses[UnitClass::Ninja] = {true, 0, 0, true};
    s.cardProgresses[UnitClass::Fat] = {true, 0, 2, false};
    s.cardProgresses[UnitClass::Grandpa] = {false, 7, 0, true};
    s.cardProgresses[UnitClass::Zombie] = {true, 0, 0, false};
    s.classesInSlots = {UnitClass::Ninja, UnitClass::Swords, UnitClass::Fat, UnitClass::Grandpa, UnitClass::Zombie};
    s.chests[1] = WoodenChest();
    // Has to name a filled slot. With chests[1] empty the reader would set this back to -1 and
    // report a repair.
    s.chestSlotOpening = 1;
    // 2^53 + 1 = 9007199254740993 is the first positive integer a double cannot hold. A reader or
    // writer that went through double would turn it into 9007199254740992.
    s.timeChestStarted = (int64_t{1} << 53) + 1;
    return s;
}

TEST(SaveGame, KnownRecordIsWrittenByteForByteLikeTheGoldenFile) {
    const auto golden = engine::ReadWholeFile(kGolden);
    ASSERT_TRUE(golden) << kGolden;
    // Not const, because ToJSON writes the chest texts into the record it is called on.
    SaveGame s = KnownRecord();
    EXPECT_EQ(s.ToJSON(), *golden);
    EXPECT_EQ(s.chestsJsons[0], "");
    EXPECT_NE(s.chestsJsons[1], "") << "ToJSON refreshes the chest texts in memory";
}

TEST(SaveGame, GoldenFileReadsBackAsTheKnownRecord) {
    std::vector<std::string> repairs;
    SaveGame read = SaveGame::FromJSON(*engine::ReadWholeFile(kGolden), &repairs);
    // The streamed part runs only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(repairs.empty()) << repairs.front();
    SaveGame expected = KnownRecord();
    expected.ToJSON();  // fills chestsJsons as the file carries them
    EXPECT_EQ(read, expected);
    ASSERT_TRUE(read.chests[1]);
    EXPECT_EQ(read.chests[1]->chestImageActive, "chest_wooden_open");
    EXPECT_EQ(read.timeChestStarted, 9007199254740993LL);
}

TEST(SaveGame, NewGameValues) {
    SaveGame s = SaveGame::NewGame();
    EXPECT_EQ(s.gold, 500);
    EXPECT_EQ(s.profileName, "USERNAME");
    EXPECT_EQ(s.lastCompletedLevel, -1);
    EXPECT_EQ(s.chestSlotOpening, -1);
    EXPECT_EQ(s.FindNonEmptyChestIndex(), -1);
    EXPECT_EQ(s.classesInSlots, SaveGame::classesInSlotsDefault());
    std::vector<UnitClass> order;
    for (const auto& [cls, p] : s.cardProgresses) {
        order.push_back(cls);
        EXPECT_EQ(p, (CardProgressData{true, 0, 0, true}));
    }
    // Iteration follows insertion, not the enum numbers: these classes are 0, 1, 4, 3, 2.
    EXPECT_EQ(order, (std::vector<UnitClass>{UnitClass::Swords, UnitClass::Hooligan, UnitClass::Fat, UnitClass::Grandpa,
                                             UnitClass::Zombie}));
}

// Slots 0 and 2 start filled, so the two added chests must land in 1 and then 3, the lowest free
// slot each time. A third one finds no room and leaves the array as it was.
TEST(SaveGame, ChestSlots) {
    SaveGame s;
    s.chests[0] = WoodenChest();
    s.chests[2] = WoodenChest();
    ChestConfiguration other = WoodenChest();
    // Marks the added chest, so it can be told from the ones already in the slots.
    other.openCost = 7;
    s.AddChest(other);
    ASSERT_TRUE(s.chests[1]);
    EXPECT_EQ(s.chests[1]->openCost, 7);
    s.AddChest(other);
    EXPECT_EQ(s.chests[3]->openCost, 7);
    const auto full = s.chests;
    s.AddChest(WoodenChest());
    EXPECT_EQ(s.chests, full) << "a fifth chest is lost";
    // Indices just outside 0 to 3 on both sides are ignored.
    s.RemoveChest(4);
    s.RemoveChest(-1);
    EXPECT_EQ(s.chests, full);
    // Slot 0 is now empty, so the search from the front stops at slot 1.
    s.RemoveChest(0);
    EXPECT_EQ(s.FindNonEmptyChestIndex(), 1);
}

// These texts leave things out without being wrong, so the defaults are filled in silently:
// repairs stays empty. Compare the cases below, where a value is present but unusable and gets
// reported.
TEST(SaveGame, ReadingOddButValidFiles) {
    // Two-character chest text, short "_values", missing members.
    const std::string text =
        R"({"gold":7,"cardProgresses":{"_keyValues":[],"_keys":[5,1,0,4,3,2],"_values":[{"isUnlocked":true,"parts":2,"level":1,"isNew":false}]},)"
        R"("chestsJsons":["{}","","",""]})";
    std::vector<std::string> repairs;
    SaveGame s = SaveGame::FromJSON(text, &repairs);
    EXPECT_TRUE(repairs.empty());
    EXPECT_EQ(s.gold, 7);
    // The text "{}" counts as an empty slot, not as a chest made of default values.
    EXPECT_FALSE(s.chests[0]);
    EXPECT_EQ(s.cardProgresses.size(), 6u);
    // Keys and values pair up by position: key 5 comes first and takes the single value. The
    // initialiser lists parts before level, so parts 2 and level 1 become {true, 2, 1, false}.
    EXPECT_EQ(*s.cardProgresses.Find(UnitClass::Teenager), (CardProgressData{true, 2, 1, false}));
    EXPECT_EQ(*s.cardProgresses.Find(UnitClass::Hooligan), CardProgressData{})
        << "a key without a value gets an empty record";
    // Missing members take new-game values.
    EXPECT_EQ(s.profileName, "USERNAME");
    EXPECT_EQ(s.classesInSlots, SaveGame::classesInSlotsDefault());
    EXPECT_EQ(s.lastCompletedLevel, -1);
    EXPECT_EQ(s.chestSlotOpening, -1);
}

// One faulty text and what must hold after its repair. The loop at the end of the test adds the
// checks common to the whole list, so check looks just at the field in question.
struct RepairCase {
    const char* name;
    const char* json;
    std::function<void(const SaveGame&)> check;
};

// Each text must be accepted, with at least one reported repair, and leave a record that meets the
// general rules: five different classes in the lineup, and progress held for each of them.
TEST(SaveGame, OutOfRangeValuesAreReportedAndRepaired) {
    const std::vector<RepairCase> cases = {
        {"slot out of range", R"({"chestSlotOpening":4})",
         [](const SaveGame& s) { EXPECT_EQ(s.chestSlotOpening, -1); }},
        {"timer on empty slot", R"({"chestSlotOpening":2})",
         [](const SaveGame& s) { EXPECT_EQ(s.chestSlotOpening, -1); }},
        {"negative gold", R"({"gold":-50})", [](const SaveGame& s) { EXPECT_EQ(s.gold, 0); }},
        {"gold past int32", R"({"gold":3000000000})", [](const SaveGame& s) { EXPECT_EQ(s.gold, 500); }},
        {"gold as text", R"({"gold":"many"})", [](const SaveGame& s) { EXPECT_EQ(s.gold, 500); }},
        {"unknown class", R"({"cardProgresses":{"_keys":[0,8,-1],"_values":[{},{},{}]}})",
         [](const SaveGame& s) {
             EXPECT_TRUE(s.cardProgresses.Contains(UnitClass::Swords));
             // Keys 8 and -1 are dropped, which leaves Swords. The text has no lineup, so the
             // default one is used and its four other classes are added to the table: 1 + 4 = 5.
             EXPECT_EQ(s.cardProgresses.size(), 5u) << "the default lineup's other classes get new-game progress";
         }},
        {"negative card level", R"({"cardProgresses":{"_keys":[0],"_values":[{"level":-2}]}})",
         [](const SaveGame& s) { EXPECT_EQ(s.cardProgresses.Find(UnitClass::Swords)->level, 0); }},
        {"lineup with repeats", R"({"classesInSlots":[0,0,1,2,3]})",
         [](const SaveGame& s) {
             EXPECT_EQ(s.classesInSlots[0], UnitClass::Swords);
             // The second 0 is the repeat and leaves a hole in slot 1. Swords, Hooligan, Zombie
             // and Grandpa are in use, so Fat is the one default class left.
             EXPECT_EQ(s.classesInSlots[1], UnitClass::Fat) << "the hole takes the first default class not in use";
             EXPECT_EQ(s.classesInSlots[2], UnitClass::Hooligan);
         }},
        {"lineup with holes", R"({"classesInSlots":[7,12]})",
         [](const SaveGame& s) {
             // Class 12 is unknown and three entries are absent, so slots 1 to 4 take the first
             // four default classes: Swords, Hooligan, Fat, Grandpa. Vampire is a known class but
             // has no progress record, so slot 0 goes to Zombie, the owned class still unused.
             EXPECT_EQ(s.classesInSlots,
                       (std::array<UnitClass, 5>{UnitClass::Zombie, UnitClass::Swords, UnitClass::Hooligan,
                                                 UnitClass::Fat, UnitClass::Grandpa}))
                 << "Vampire is not owned: the owned class left out takes its slot";
         }},
        {"lineup holding a class the player does not own", R"({"classesInSlots":[0,1,7,3,2]})",
         [](const SaveGame& s) {
             // With no cardProgresses in the text the player owns the five new-game classes. The
             // lineup uses four of them, so Fat replaces Vampire.
             EXPECT_EQ(s.classesInSlots[2], UnitClass::Fat);
             EXPECT_FALSE(s.cardProgresses.Contains(UnitClass::Vampire));
         }},
        {"lineup of owned classes where fewer than five are owned",
         R"({"cardProgresses":{"_keys":[6],"_values":[{"isUnlocked":true,"level":2}]},"classesInSlots":[6,5,7,1,0]})",
         [](const SaveGame& s) {
             // Ninja is the one class owned. Hooligan and Swords keep their slots although they
             // are not owned, because default classes may be granted. Teenager and Vampire are not
             // defaults, so their slots take the first unused ones, Fat and then Grandpa.
             EXPECT_EQ(s.classesInSlots, (std::array<UnitClass, 5>{UnitClass::Ninja, UnitClass::Fat, UnitClass::Grandpa,
                                                                   UnitClass::Hooligan, UnitClass::Swords}))
                 << "owned classes stay; the rest get default classes with new-game progress";
             // Zombie did not make the lineup, so it is not granted: the table holds Ninja and the
             // four granted classes.
             EXPECT_EQ(s.cardProgresses.size(), 5u);
         }},
        {"lineup whose leftover owned classes are all locked",
         R"({"cardProgresses":{"_keys":[0,6,4,3,2],"_values":{}},"classesInSlots":[0,1,7,3,2]})",
         [](const SaveGame& s) {
             // An object in place of the "_values" list gives the five keys empty, locked records.
             // Hooligan, a default class, is granted and stays. For Vampire's slot both Ninja and
             // Fat are owned and unused; Ninja comes first in the table, so it wins.
             EXPECT_EQ(s.classesInSlots,
                       (std::array<UnitClass, 5>{UnitClass::Swords, UnitClass::Hooligan, UnitClass::Ninja,
                                                 UnitClass::Grandpa, UnitClass::Zombie}))
                 << "Hooligan gets new-game progress; Vampire's slot takes the locked Ninja the player holds";
         }},
        {"chest open time past a float", R"({"chestsJsons":["{\"isValid\":true,\"openTimeSeconds\":1e39}","","",""]})",
         [](const SaveGame& s) {
             // 1e39 is a fine JSON number but above the largest float, about 3.4e38. The chest
             // itself is kept and just this field falls back to its default.
             ASSERT_TRUE(s.chests[0]);
             EXPECT_EQ(s.chests[0]->openTimeSeconds, 900.0f);
         }},
        {"bad sequence entries", R"({"levelSequence":[1,-1,"x",2.5,3]})",
         [](const SaveGame& s) {
             // Entries are judged one at a time: the negative number, the text and the fraction
             // go, while 1 and 3 stay in their order.
             EXPECT_EQ(s.levelSequence, (std::vector<int32_t>{1, 3}));
         }},
        {"bad chest text", R"({"chestsJsons":["","{not json","",""]})",
         [](const SaveGame& s) { EXPECT_FALSE(s.chests[1]); }},
        {"chest text not an object", R"({"chestsJsons":["[1,2,3]","","",""]})",
         [](const SaveGame& s) { EXPECT_FALSE(s.chests[0]); }},
        {"icon out of range", R"({"profileIcon":9})",
         [](const SaveGame& s) { EXPECT_EQ(s.profileIcon, EnumPlayerIcons::Bald); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> repairs;
        const SaveGame s = SaveGame::FromJSON(c.json, &repairs);
        EXPECT_FALSE(repairs.empty()) << "the repair is reported";
        c.check(s);
        // Holds a message when something is wrong and nothing otherwise, so it is dereferenced in
        // the failure output alone.
        const auto problem = testing_support::WriteBackProblem(s);
        EXPECT_FALSE(problem) << *problem;
        for (size_t i = 0; i < s.classesInSlots.size(); ++i) {
            EXPECT_TRUE(s.cardProgresses.Contains(s.classesInSlots[i])) << "slot " << i << " holds a class not owned";
            // Starting j after i compares each of the ten pairs of slots once.
            for (size_t j = i + 1; j < s.classesInSlots.size(); ++j)
                EXPECT_NE(s.classesInSlots[i], s.classesInSlots[j]);
        }
    }
}

// Unlike the repairs above, these texts have no usable object at the top, or break the limits on
// size or depth, so FromJSON throws and yields no record.
TEST(SaveGame, TextThatIsNoSaveIsRefused) {
    const std::string deep = std::string(33, '[') + std::string(33, ']');
    // The outer object is one level and the arrays add 31, which makes exactly 32. The array
    // inside levelSequence is no number, so the text is still repaired, but it is not refused.
    const std::string shallow = "{\"levelSequence\":" + std::string(31, '[') + std::string(31, ']') + "}";
    // The name alone has kMaxSaveBytes characters, and the 18 characters around it push the text
    // over the limit.
    std::string huge = R"({"profileName":")" + std::string(savejson::kMaxSaveBytes, 'a') + "\"}";
    for (const std::string& bad : {std::string(""), std::string("{"), std::string("[1,2]"), std::string("null"), deep,
                                   huge, std::string("{\"gold\":1} trailing")})
        EXPECT_THROW(SaveGame::FromJSON(bad), SaveFormatError) << bad.substr(0, 40);
    std::vector<std::string> repairs;
    EXPECT_NO_THROW(SaveGame::FromJSON(shallow, &repairs)) << "32 levels deep is still allowed";
    EXPECT_NO_THROW(SaveGame::FromJSON(R"({"profileName":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})"))
        << "brackets inside strings do not count";
}

TEST(SaveGame, ANameThatIsNotUtf8IsWrittenWithReplacementsNotAThrow) {
    SaveGame s = SaveGame::NewGame();
    s.profileName = "A\xED\xA0\x80Z";  // an encoded surrogate
    std::string text;
    ASSERT_NO_THROW(text = s.ToJSON());
    // Each of the three bad bytes becomes its own U+FFFD, which is EF BF BD in UTF-8. The
    // five-byte name is therefore eleven bytes long after the round trip.
    EXPECT_EQ(SaveGame::FromJSON(text).profileName, "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDZ");
}

TEST(SaveGame, ALongNameIsCutToTheLimitWhenRead) {
    SaveGame s = SaveGame::NewGame();
    s.profileName.clear();
    // Forty two-byte letters, 80 bytes in all. The limit counts characters, so the cut name must
    // have twice the limit in bytes; a cut by bytes would fail the size check.
    for (int i = 0; i < 40; ++i) s.profileName += "\xC3\xA9";
    std::vector<std::string> repairs;
    const SaveGame read = SaveGame::FromJSON(s.ToJSON(), &repairs);
    EXPECT_EQ(read.profileName.size(), 2 * SaveGame::kProfileNameMaxLength) << "whole characters, never half of one";
    // The cut is reported once, and it is made on reading: ToJSON wrote the name at full length.
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_NE(repairs[0].find("profileName"), std::string::npos);
}

// Draws a record that FromJSON must accept without a repair, so each field stays inside the range
// the reader allows. When a reader rule gets stricter, the matching draw here has to follow, or
// the round-trip test reports repairs.
SaveGame RandomRecord(std::mt19937_64& rng) {
    // Keeps the low 32 bits, so negative and very large values turn up too. Used for fields where
    // the whole int32 range is valid.
    auto i32 = [&] { return static_cast<int32_t>(rng()); };
    SaveGame s = SaveGame::NewGame();
    s.lastCompletedLevel = static_cast<int32_t>(rng() % 20) - 1;
    s.levelSequence.clear();
    // Zero to five entries from 0 to 11. The reader drops negative entries, so none is drawn.
    for (int n = static_cast<int>(rng() % 6); n > 0; --n) s.levelSequence.push_back(static_cast<int32_t>(rng() % 12));
    s.attempts = i32();
    s.winCombo = i32();
    // From 0 to INT32_MAX - 1, since negative gold would be repaired to 0.
    s.gold = static_cast<int32_t>(rng() % static_cast<uint64_t>(INT32_MAX));
    s.profileName.clear();
    // Printable ASCII from space (32) to tilde (126), which includes the quote and the backslash.
    for (int n = static_cast<int>(rng() % 12); n > 0; --n) s.profileName += static_cast<char>(' ' + rng() % 95);
    s.profileIcon = static_cast<EnumPlayerIcons>(rng() % 3);
    s.cardProgresses = CardProgressTable{};
    std::vector<int> classes{0, 1, 2, 3, 4, 5, 6, 7};
    // Taking the first n of a shuffled list gives n different classes in random order, with no
    // need to draw again on a repeat.
    std::shuffle(classes.begin(), classes.end(), rng);
    for (int n = static_cast<int>(rng() % 9), k = 0; k < n; ++k)
        s.cardProgresses[static_cast<UnitClass>(classes[static_cast<size_t>(k)])] = {
            rng() % 2 == 0, static_cast<int32_t>(rng() % 100000), static_cast<int32_t>(rng() % 10), rng() % 2 == 0};
    std::shuffle(classes.begin(), classes.end(), rng);
    for (size_t k = 0; k < 5; ++k) s.classesInSlots[k] = static_cast<UnitClass>(classes[k]);
    // Has to run after the lineup is drawn: the second shuffle can pick classes the table lacks,
    // and the reader would repair a lineup with such a class.
    for (UnitClass c : s.classesInSlots)  // a valid lineup holds owned classes only
        if (!s.cardProgresses.Contains(c)) s.cardProgresses[c] = {true, 0, static_cast<int32_t>(rng() % 10), false};
    for (auto& slot : s.chests) {
        if (rng() % 2) continue;
        ChestConfiguration c;
        c.isValid = rng() % 2;
        c.moneyGainedRange = {i32(), i32()};
        c.gemGainedRange = {i32(), i32()};
        c.cardTypesGainedRange = {i32(), i32()};
        for (int n = static_cast<int>(rng() % 4); n > 0; --n)
            c.cardTypesAvailable.push_back(static_cast<UnitClass>(rng() % 8));
        c.cardPartsGainedRange = {i32(), i32()};
        c.openTimeSeconds = std::uniform_real_distribution<float>(0.0f, 1e6f)(rng);
        c.openCost = i32();
        c.chestImageActive = "img_" + std::to_string(rng() % 100);
        c.chestImageInactive = "img_" + std::to_string(rng() % 100);
        slot = c;
    }
    s.chestSlotOpening = -1;
    // Only a filled slot may be opening. A later hit replaces an earlier one, and with no hit the
    // value stays -1.
    for (int k = 0; k < 4; ++k)
        if (s.chests[static_cast<size_t>(k)] && rng() % 2) s.chestSlotOpening = k;
    // The ends of the int64 range and the neighbours of 2^53, where a detour through double would
    // lose the last digit.
    static const int64_t extremes[] = {
        INT64_MIN, INT64_MAX,           (int64_t{1} << 53) - 1, (int64_t{1} << 53) + 1, -(int64_t{1} << 53) - 1,
        0,         133497600000000007LL};
    // The 7 is the length of extremes and must change with it.
    s.timeChestStarted = rng() % 2 ? extremes[rng() % 7] : static_cast<int64_t>(rng());
    return s;
}

TEST(SaveGame, RandomValidRecordsSurviveSaveAndLoad) {
    // A fixed seed makes a failure repeatable with the same standard library. The shuffles and the
    // float distribution may give other records with another one.
    std::mt19937_64 rng(20261222);
    for (int n = 0; n < 500; ++n) {
        SaveGame original = RandomRecord(rng);
        const std::string text = original.ToJSON();
        std::vector<std::string> repairs;
        const SaveGame back = SaveGame::FromJSON(text, &repairs);
        // Stops at the first bad record and prints its text, which is enough to replay it.
        ASSERT_TRUE(repairs.empty()) << repairs.front() << "\n" << text;
        ASSERT_EQ(back, original) << text;
    }
}

// Returns what the command prints, or an empty string if the pipe cannot be opened. A non-zero
// exit adds "<failed>", so a comparison with the expected output fails even if the printed part
// was right.
std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        if (pclose(pipe) != 0) out += "<failed>";
    }
    return out;
}

TEST(SaveGame, OutsideReadersParseTheWrittenFile) {
    flow_test::TempFolder dir;
    SaveGame s = KnownRecord();
    ASSERT_TRUE(engine::AtomicReplace(dir / "save", s.ToJSON()));
    const std::string file = (dir / "save").string();
    // The chest is a JSON text stored as a string inside the save, so it is parsed a second time.
    // Error output is joined in, so a Python error shows up in the failure message.
    const std::string py = RunCommand(
        "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); c=json.loads(d['chestsJsons'][1]); "
        "print(d['timeChestStarted'], d['gold'], d['cardProgresses']['_keys'], c['openCost'], c['chestImageActive'])\" "
        "'" +
        file + "' 2>&1");
    EXPECT_EQ(py, "9007199254740993 1234 [0, 6, 4, 3, 2] 300 chest_wooden_open\n");

    // Without jq the command exits non-zero and RunCommand returns "<failed>", which also leads to
    // the skip. The python3 check above has been made by then.
    if (RunCommand("command -v jq >/dev/null 2>&1 && echo yes") != "yes\n") {
        GTEST_SKIP() << "jq is not installed: scripts/setup needs jq for this check";
    }
    const std::string jq =
        RunCommand("jq -r '.gold, .profileIcon, (.chestsJsons[1] | fromjson | .openCost)' '" + file + "' 2>&1");
    // The icon is written as a number; PinkHair is 2.
    EXPECT_EQ(jq, "1234\n2\n300\n");
}

}  // namespace

namespace {

// Damaged files of every kind either are refused as a whole or read into a
// record whose lists and indices are all usable.
TEST(SaveGame, MutatedFilesNeverYieldAnUnusableRecord) {
    const std::string golden = *engine::ReadWholeFile(kGolden);
    std::mt19937_64 rng(99);
    // Characters that JSON itself uses, with the letters of true, false and null, so that a good
    // share of the damaged texts still parses and gets past the syntax check.
    const std::string alphabet = "{}[]\",:-0123456789eE.truefalsn \\";
    int refused = 0, read = 0;
    for (int n = 0; n < 3000; ++n) {
        std::string text = golden;
        // One to four edits. An erase takes eight characters at most, so at most 32 go and the
        // text stays non-empty for the modulo below.
        for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
                case 1: text.erase(at, 1 + rng() % 8); break;
                default: text.insert(at, 1, alphabet[rng() % alphabet.size()]);
            }
        }
        // SaveFormatError is the one accepted way to refuse a text. Another exception type leaves
        // the test and fails it.
        try {
            const SaveGame s = SaveGame::FromJSON(text);
            ++read;
            std::set<UnitClass> lineup(s.classesInSlots.begin(), s.classesInSlots.end());
            // A set drops repeats, so a size of 5 proves that the five slots hold different
            // classes.
            ASSERT_EQ(lineup.size(), 5u) << text;
            for (UnitClass c : lineup) ASSERT_TRUE(IsKnownUnitClass(c)) << text;
            for (const auto& [cls, p] : s.cardProgresses) ASSERT_TRUE(IsKnownUnitClass(cls) && p.level >= 0) << text;
            ASSERT_GE(s.chestSlotOpening, -1);
            ASSERT_LT(s.chestSlotOpening, 4);
            // An opening slot must hold a chest, as in the "timer on empty slot" case above.
            if (s.chestSlotOpening >= 0) {
                ASSERT_TRUE(s.chests[static_cast<size_t>(s.chestSlotOpening)]) << text;
            }
            ASSERT_GE(s.gold, 0);
            for (int32_t i : s.levelSequence) ASSERT_GE(i, 0);
            for (UnitClass c : lineup)
                ASSERT_TRUE(s.cardProgresses.Contains(c)) << "a lineup class not owned\n" << text;
            const auto problem = testing_support::WriteBackProblem(s);
            ASSERT_FALSE(problem) << *problem;
        } catch (const SaveFormatError&) {
            ++refused;
        }
    }
    // Both outcomes must turn up often. If nearly everything were refused, the checks on accepted
    // records would hardly run.
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 100);
}

}  // namespace
