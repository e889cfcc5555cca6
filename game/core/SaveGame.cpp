/*
 * Turns the player's record into one JSON text and back, and mends lineup slots that hold a class
 * the player cannot field. Reading starts from a new-game record and overwrites it member by
 * member, so a missing member leaves a playable default, while mended values add lines to one
 * shared problem list. The order of reading matters: card progress comes before the lineup,
 * because RepairLineup tests ownership against it, and the chests come before chestSlotOpening,
 * which must name a filled slot. Chests are stored as JSON text inside JSON strings, so they are
 * encoded and parsed a second time.
 */
#include "game/core/SaveGame.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Utf8.h"
#include "game/core/SaveJson.h"

namespace gumbrawl {
using nlohmann::json;
using nlohmann::ordered_json;

// Starts from the field initialisers in SaveGame.h. The lineup and the card progress must name the
// same classes, so that a new player owns what stands in the slots.
SaveGame SaveGame::NewGame() {
    SaveGame s;
    s.SetDefaultClasses();
    s.SetDefaultProgress();
    return s;
}

std::array<UnitClass, GlobalConsts::slotsPlayerBlorbTypes> SaveGame::classesInSlotsDefault() {
    return {UnitClass::Swords, UnitClass::Hooligan, UnitClass::Fat, UnitClass::Grandpa, UnitClass::Zombie};
}

// Replaces the whole table, so progress in other classes is gone afterwards. The class list
// repeats the one in classesInSlotsDefault; a class found only there would start in the lineup
// without card progress.
void SaveGame::SetDefaultProgress() {
    cardProgresses = CardProgressTable{};
    for (UnitClass c : {UnitClass::Swords, UnitClass::Hooligan, UnitClass::Fat, UnitClass::Grandpa, UnitClass::Zombie})
        cardProgresses[c] = CardProgressData{true, 0, 0, true};
}

void SaveGame::AddChest(const ChestConfiguration& chest) {
    for (auto& slot : chests)
        if (!slot) {
            // Stopping at the first hole keeps the chest from filling the other empty slots too.
            // chestsJsons is left alone, as ToJSON rebuilds it from chests.
            slot = chest;
            return;
        }
}

// The other chests keep their slot numbers. chestSlotOpening and timeChestStarted are not touched
// here; FromJSON turns an opening slot that is empty into -1.
void SaveGame::RemoveChest(int index) {
    if (index >= 0 && index < chestSlotsCount) chests[static_cast<size_t>(index)].reset();
}

// Gives the lowest filled slot, or -1 when the slots are empty.
int SaveGame::FindNonEmptyChestIndex() const {
    for (int i = 0; i < chestSlotsCount; ++i)
        if (chests[static_cast<size_t>(i)]) return i;
    return -1;
}

// Walks the slots in order and leaves a slot alone when its class is owned and usable. Otherwise
// the searches below run from the best choice to the last resort, and `!pick` makes the first hit
// win.
std::vector<std::string> SaveGame::RepairLineup(const std::function<bool(UnitClass)>& usable) {
    std::vector<std::string> lines;
    const auto owned = [&](UnitClass c) { return cardProgresses.Contains(c) && usable(c); };
    // Looks at the live array, so a class put into an earlier slot is not picked again for a later
    // one. The rejected class still stands in its own slot and therefore counts as being in the
    // lineup too.
    const auto inLineup = [&](UnitClass c) {
        return std::find(classesInSlots.begin(), classesInSlots.end(), c) != classesInSlots.end();
    };
    for (size_t slot = 0; slot < classesInSlots.size(); ++slot) {
        const UnitClass was = classesInSlots[slot];
        if (owned(was)) continue;
        std::optional<UnitClass> pick;
        for (const auto& [cls, progress] : cardProgresses)
            if (!pick && progress.isUnlocked && owned(cls) && !inLineup(cls)) pick = cls;
        // Nothing owned is left over: a default class gets its new-game progress,
        // the slot's own class first when it is one.
        const auto defaults = classesInSlotsDefault();
        const bool wasDefault = std::find(defaults.begin(), defaults.end(), was) != defaults.end();
        // The slot's own class needs this separate test, since inLineup would rule it out.
        // Example: with progress for Swords alone and the default lineup, slot 1 finds no spare
        // owned class, so Hooligan stays and gets new-game progress.
        if (!pick && wasDefault && usable(was) && !cardProgresses.Contains(was)) pick = was;
        for (UnitClass c : defaults)
            if (!pick && usable(c) && !inLineup(c) && !cardProgresses.Contains(c)) pick = c;
        // Then a class the player holds but has not unlocked, then any class at all.
        for (const auto& [cls, progress] : cardProgresses)
            if (!pick && owned(cls) && !inLineup(cls)) pick = cls;
        for (int c = 0; c < kUnitClassCount; ++c)
            if (!pick && usable(static_cast<UnitClass>(c)) && !inLineup(static_cast<UnitClass>(c)))
                pick = static_cast<UnitClass>(c);
        if (!pick) continue;  // nothing usable is left; the caller's check reports it
        std::string how;
        // A class without card progress would fail the ownership test at the next check, so it
        // gets a record here. This comes after the loops over cardProgresses, so the table does
        // not change while it is being walked.
        if (!cardProgresses.Contains(*pick)) {
            cardProgresses[*pick] = CardProgressData{true, 0, 0, true};
            how = " (given new-game card progress)";
        }
        classesInSlots[slot] = *pick;
        lines.push_back("lineup slot " + std::to_string(slot) + " held " + std::string(ToString(was)) +
                        ", which cannot be played; now " + std::string(ToString(*pick)) + how);
    }
    return lines;
}

// Not const, because it refreshes chestsJsons before writing. An empty slot becomes an empty
// string, which ReadChests takes as no chest.
std::string SaveGame::ToJSON() {
    for (size_t i = 0; i < chests.size(); ++i)
        chestsJsons[i] =
            chests[i] ? chests[i]->ToJsonValue().dump(-1, ' ', false, json::error_handler_t::replace) : std::string();

    // ordered_json writes members in the order they are added here, where plain json would sort
    // them by name.
    ordered_json j = ordered_json::object();
    j["lastCompletedLevel"] = lastCompletedLevel;
    j["levelSequence"] = levelSequence;
    j["attempts"] = attempts;
    j["winCombo"] = winCombo;
    j["gold"] = gold;
    j["profileName"] = profileName;
    // Enums go out as their numbers, so renumbering an enumerator changes the meaning of existing
    // saves.
    j["profileIcon"] = static_cast<int32_t>(profileIcon);
    // Two parallel arrays, joined by position: with keys [0, 2], the second value belongs to class
    // 2. Both must grow in the same pass.
    ordered_json keys = ordered_json::array(), values = ordered_json::array();
    for (const auto& [cls, p] : cardProgresses) {
        keys.push_back(static_cast<int32_t>(cls));
        ordered_json v = ordered_json::object();
        v["isUnlocked"] = p.isUnlocked;
        v["parts"] = p.parts;
        v["level"] = p.level;
        v["isNew"] = p.isNew;
        values.push_back(std::move(v));
    }
    ordered_json table = ordered_json::object();
    // ReadCardProgresses takes its data from _keys and _values; this copy of the key list is not
    // read back.
    table["_keyValues"] = keys;
    table["_keys"] = keys;
    table["_values"] = std::move(values);
    j["cardProgresses"] = std::move(table);
    ordered_json slots = ordered_json::array();
    for (UnitClass c : classesInSlots) slots.push_back(static_cast<int32_t>(c));
    j["classesInSlots"] = std::move(slots);
    j["chests"] = ordered_json::array({nullptr, nullptr, nullptr, nullptr});  // object references: not read back
    j["chestsJsons"] = chestsJsons;
    j["chestSlotOpening"] = chestSlotOpening;
    j["timeChestStarted"] = timeChestStarted;
    // Text that is not UTF-8 is written with U+FFFD in its place: a save never fails on a string.
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

namespace {

// Without a usable key list the new-game progress stays. With one, the file's table replaces it
// completely, even when the list is empty; RepairLineup then gives the lineup classes their
// progress back.
void ReadCardProgresses(const json& root, SaveGame& s, std::vector<std::string>& problems) {
    auto it = root.find("cardProgresses");
    if (it == root.end()) return;  // keeps the new-game entries
    const json& table = *it;
    // Indexing a const json object with a missing key is undefined, so contains has to be asked
    // first.
    const json* keys = table.is_object() && table.contains("_keys") ? &table["_keys"] : nullptr;
    if (!keys || !keys->is_array()) {
        problems.push_back("cardProgresses has no \"_keys\" array; using the new-game card progress");
        return;
    }
    const json* values = table.contains("_values") && table["_values"].is_array() ? &table["_values"] : nullptr;
    // Cleared only once the key list is known to be good. It must be empty before the loop, or the
    // new-game classes would be taken for repeated entries.
    s.cardProgresses = CardProgressTable{};
    // The index runs over dropped keys as well, so the pairs stay aligned: with keys [1, -1, 2],
    // the -1 is dropped and class 2 still gets the third value.
    for (size_t i = 0; i < keys->size(); ++i) {
        int64_t key = 0;
        if (!savejson::AsInt((*keys)[i], 0, kUnitClassCount - 1, key)) {
            problems.push_back("cardProgresses: dropped entry of unknown class " + (*keys)[i].dump());
            continue;
        }
        const UnitClass cls = static_cast<UnitClass>(key);
        if (s.cardProgresses.Contains(cls)) {
            problems.push_back("cardProgresses: dropped repeated entry of class " + std::string(ToString(cls)));
            continue;
        }
        CardProgressData p;  // a key without a value gets an empty record
        if (values && i < values->size()) {
            const json& v = (*values)[i];
            const std::string where = "cardProgresses[" + std::string(ToString(cls)) + "]";
            p.isUnlocked = savejson::Bool(v, "isUnlocked", false, problems, where);
            p.parts = static_cast<int32_t>(savejson::Int(v, "parts", 0, 0, INT32_MAX, problems, where));
            // The upper limit only keeps the cast lossless; a level is not compared with the unit
            // catalogue here.
            p.level = static_cast<int32_t>(savejson::Int(v, "level", 0, 0, INT32_MAX, problems, where));
            p.isNew = savejson::Bool(v, "isNew", false, problems, where);
        }
        s.cardProgresses[cls] = p;
    }
}

// Yields a lineup of known classes without repeats. Whether the player owns them is left to
// RepairLineup.
void ReadLineup(const json& root, SaveGame& s, std::vector<std::string>& problems) {
    auto it = root.find("classesInSlots");
    if (it == root.end()) return;
    if (!it->is_array()) {
        problems.push_back("classesInSlots is not an array; using the default lineup");
        return;
    }
    constexpr size_t n = GlobalConsts::slotsPlayerBlorbTypes;
    std::array<UnitClass, n> lineup;
    lineup.fill(UnitClass::Invalid);
    std::vector<bool> used(kUnitClassCount, false);
    bool damaged = it->size() != n;
    for (size_t i = 0; i < n && i < it->size(); ++i) {
        int64_t v = 0;
        // AsInt comes first so that `used` is indexed within its bounds. The first of two equal
        // classes keeps its slot, and the second leaves a hole.
        if (savejson::AsInt((*it)[i], 0, kUnitClassCount - 1, v) && !used[static_cast<size_t>(v)]) {
            lineup[i] = static_cast<UnitClass>(v);
            used[static_cast<size_t>(v)] = true;
        } else {
            damaged = true;
        }
    }
    if (damaged) {
        // Holes take the first classes not yet in the lineup: the default lineup first.
        const auto defaults = SaveGame::classesInSlotsDefault();
        std::vector<UnitClass> candidates(defaults.begin(), defaults.end());
        for (int c = 0; c < kUnitClassCount; ++c) candidates.push_back(static_cast<UnitClass>(c));
        // Example: Swords, Swords, Fat, Grandpa, Zombie leaves slot 1 open; Swords is already
        // used, so Hooligan, the next default, goes in.
        for (auto& slot : lineup) {
            if (slot != UnitClass::Invalid) continue;
            for (UnitClass c : candidates)
                if (!used[static_cast<size_t>(c)]) {
                    slot = c;
                    used[static_cast<size_t>(c)] = true;
                    break;
                }
        }
        problems.push_back("classesInSlots " + it->dump() + " had repeats, holes or unknown classes; repaired");
    }
    s.classesInSlots = lineup;
}

void ReadChests(const json& root, SaveGame& s, std::vector<std::string>& problems) {
    auto it = root.find("chestsJsons");
    if (it == root.end()) return;
    if (!it->is_array()) {
        problems.push_back("chestsJsons is not an array; chest slots are empty");
        return;
    }
    // Slots beyond a shorter array stay empty, as NewGame made them. A bad entry empties its own
    // slot and the loop goes on.
    for (size_t i = 0; i < it->size() && i < s.chests.size(); ++i) {
        const json& e = (*it)[i];
        if (!e.is_string()) {
            if (!e.is_null())
                problems.push_back("chestsJsons[" + std::to_string(i) + "] is not a string; slot emptied");
            continue;
        }
        const std::string text = e.get<std::string>();
        s.chestsJsons[i] = text;
        if (text.size() < 3) continue;  // "" or "{}": an empty slot
        try {
            // The outer parse took the chest as one string, so its own JSON is parsed here under
            // the same limits.
            const json chest = savejson::ParseGuarded(text, "chestsJsons[" + std::to_string(i) + "]");
            if (!chest.is_object()) {
                problems.push_back("chestsJsons[" + std::to_string(i) + "] is not a chest object; slot emptied");
                s.chestsJsons[i].clear();
                continue;
            }
            std::vector<std::string> chestProblems;
            s.chests[i] = ChestConfiguration::FromJsonValue(chest, chestProblems);
            for (auto& p : chestProblems) problems.push_back("chestsJsons[" + std::to_string(i) + "]: " + p);
        } catch (const SaveFormatError& err) {
            // Caught inside the loop, so that one unreadable chest costs its slot and not the
            // whole save.
            problems.push_back(std::string(err.what()) + "; slot emptied");
            s.chestsJsons[i].clear();
        }
    }
    if (it->size() > s.chests.size()) problems.push_back("chestsJsons has more than 4 entries; extra ones dropped");
}

}  // namespace

// `repairs` is replaced, not appended to, and stays untouched when this throws.
SaveGame SaveGame::FromJSON(const std::string& text, std::vector<std::string>* repairs) {
    const json root = savejson::ParseGuarded(text, "save");
    if (!root.is_object()) throw SaveFormatError("save is not a JSON object");
    std::vector<std::string> problems;
    SaveGame s = NewGame();
    s.lastCompletedLevel =
        static_cast<int32_t>(savejson::Int(root, "lastCompletedLevel", -1, -1, INT32_MAX, problems, ""));
    if (auto it = root.find("levelSequence"); it != root.end()) {
        if (!it->is_array()) problems.push_back("levelSequence is not an array; using an empty one");
        else
            for (const json& e : *it) {
                int64_t v = 0;
                // A dropped entry closes up the list: [3, -1, 5] is read as 3, 5.
                if (savejson::AsInt(e, 0, INT32_MAX, v)) s.levelSequence.push_back(static_cast<int32_t>(v));
                else problems.push_back("levelSequence: dropped bad entry " + e.dump());
            }
    }
    s.attempts = static_cast<int32_t>(savejson::Int(root, "attempts", 0, INT32_MIN, INT32_MAX, problems, ""));
    s.winCombo = static_cast<int32_t>(savejson::Int(root, "winCombo", 0, INT32_MIN, INT32_MAX, problems, ""));
    // The range lets negative numbers through to the check below, so -20 becomes 0, while a value
    // that is no integer falls back to 500.
    s.gold = static_cast<int32_t>(savejson::Int(root, "gold", 500, INT32_MIN, INT32_MAX, problems, ""));
    if (s.gold < 0) {
        problems.push_back("gold " + std::to_string(s.gold) + " is negative; set to 0");
        s.gold = 0;
    }
    s.profileName = savejson::String(root, "profileName", "USERNAME", problems, "");
    // The limit counts code points, not bytes: 17 Cyrillic letters (34 bytes) are cut to 16 (32
    // bytes).
    if (std::string name = engine::WellFormedUtf8(s.profileName, kProfileNameMaxLength); name != s.profileName) {
        problems.push_back("profileName is longer than " + std::to_string(kProfileNameMaxLength) +
                           " characters; shortened");
        s.profileName = std::move(name);
    }
    // The upper bound is the last EnumPlayerIcons value. A new icon needs it raised, or saves
    // holding that icon read back as Bald.
    s.profileIcon = static_cast<EnumPlayerIcons>(savejson::Int(root, "profileIcon", 0, 0, 2, problems, ""));
    ReadCardProgresses(root, s, problems);
    ReadLineup(root, s, problems);
    // No catalogue is consulted here, so the test accepts each class and card progress alone
    // decides.
    for (auto& line : s.RepairLineup([](UnitClass) { return true; })) problems.push_back(std::move(line));
    ReadChests(root, s, problems);
    s.chestSlotOpening =
        static_cast<int32_t>(savejson::Int(root, "chestSlotOpening", -1, -1, chestSlotsCount - 1, problems, ""));
    // Catches a slot whose chest was missing or has just been emptied by ReadChests.
    // timeChestStarted is still read as it stands.
    if (s.chestSlotOpening >= 0 && !s.chests[static_cast<size_t>(s.chestSlotOpening)]) {
        problems.push_back("chestSlotOpening " + std::to_string(s.chestSlotOpening) +
                           " names an empty slot; set to -1");
        s.chestSlotOpening = -1;
    }
    s.timeChestStarted = savejson::Int(root, "timeChestStarted", 0, INT64_MIN, INT64_MAX, problems, "");
    if (repairs) *repairs = std::move(problems);
    return s;
}

}  // namespace gumbrawl
