/*
 * Keeps the player's save record in memory and carries it to and from disk. Loading tries the main
 * file, then the backup, then a new game, so a record exists afterwards whichever branch was
 * taken. Update writes when the request flag is up, which folds several requests between two
 * updates into one write. Before a write, the new text goes through the same parser that loading
 * uses. `_saveProblem` holds what last stood in the way of saving, and `_lastLoadOutcome` tells
 * where the record came from.
 */
#include "game/core/SaveController.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileTime.h"
#include "game/core/SaveJson.h"
#include "game/core/SaveRepair.h"

namespace gumbrawl {
namespace fs = std::filesystem;

std::string SaveController::_strSavepath;

void SaveController::SingletonAwake() { LoadGameData(); }

void SaveController::Start() {
    if (_save) RepairAgainstCatalogue(*_save);
}

// The flag comes down before the write, so a request raised while SaveGameData runs survives to
// the next Update.
void SaveController::Update() {
    if (!isShoudSave) return;
    isShoudSave = false;
    SaveGameData();  // a failure is logged; the next request writes again
}

// Loading on demand lets a caller ask for the record before SingletonAwake has run. The
// dereference holds because LoadGameData fills `_save` on each of its paths.
SaveGame& SaveController::Save() {
    if (!_save) LoadGameData();
    return *_save;
}

// Returns true only once the new file is in place. The checks that can refuse come before
// AtomicReplace, so those exits leave the disk as it was, and the record stays in memory for a
// later attempt.
bool SaveController::SaveGameData() {
    if (!_save) return false;
    if (!ResolveSavePath()) {
        _saveProblem = SaveProblem::NoDataFolder;
        return false;
    }
    // The warning is logged only when the problem changes to OtherCopy, not on each request.
    // LoadGameData may have set that state already, and then the first refused save is silent too.
    if (const std::string& reason = engine::DataFolderReadOnlyReason(); !reason.empty()) {
        if (_saveProblem != SaveProblem::OtherCopy) engine::LogWarning("SaveController: not saving: {}", reason);
        _saveProblem = SaveProblem::OtherCopy;
        return false;
    }
    const std::string text = _save->ToJSON();
    // Never put a file in place that the next start would refuse: the good one stays.
    if (const std::string refused = WhyTheReaderRefuses(text); !refused.empty()) {
        engine::LogError(
            "SaveController: the save was not written: the new text would not load ({}); the previous "
            "file is kept",
            refused);
        _saveProblem = SaveProblem::WriteFailed;
        return false;
    }
    const auto result = engine::AtomicReplace(SavePath(), text, BackupPath(), syncToDisk);
    if (!result) {
        engine::LogError(
            "SaveController: could not write the save ({}); the previous file is kept, "
            "the next save request tries again",
            result.error);
        _saveProblem = SaveProblem::WriteFailed;
        return false;
    }
    // A warning does not make the save a failure: the file is in place, and any earlier problem is
    // cleared below.
    if (!result.warning.empty()) engine::LogWarning("SaveController: the save is written, but {}", result.warning);
    _saveProblem = SaveProblem::None;
    return true;
}

// An empty result means the text was accepted. Only SaveFormatError counts as a refusal; another
// exception would pass through to the caller of SaveGameData.
std::string SaveController::WhyTheReaderRefuses(const std::string& text) {
    try {
        SaveGame::FromJSON(text);
        return "";
    } catch (const SaveFormatError& e) {
        return e.what();
    }
}

void SaveController::SetDefaultSave() { _save = SaveGame::NewGame(); }

// A missing file gives nullopt with `existed` false and `why` untouched; an unusable one gives
// nullopt with `existed` true and a reason. LoadGameData needs the difference to decide whether to
// move a file aside and which outcome to record.
std::optional<SaveGame> SaveController::TryRead(const fs::path& file, bool& existed, std::string& why) {
    const engine::FileReadResult read = engine::ReadFile(file, savejson::kMaxSaveBytes);
    existed = !read.missing;
    if (!existed) return std::nullopt;
    if (read.tooLarge) {
        why = "the file is larger than 1 MiB; " + read.error;  // not even read in
        return std::nullopt;
    }
    if (!read.text) {
        why = "the file cannot be read: " + read.error;
        return std::nullopt;
    }
    const std::string& text = *read.text;
    if (text.empty()) {
        why = "the file is empty";
        return std::nullopt;
    }
    try {
        std::vector<std::string> repairs;
        SaveGame s = SaveGame::FromJSON(text, &repairs);
        // Reached only when FromJSON returned, so repairs to a file that is then refused are
        // neither logged nor flagged.
        for (const auto& r : repairs) engine::LogWarning("SaveController: {}: {}", file.filename().string(), r);
        _lastLoadRepaired = _lastLoadRepaired || !repairs.empty();
        return s;
    } catch (const SaveFormatError& e) {
        why = e.what();
        return std::nullopt;
    }
}

void SaveController::MoveAsideCorrupt(const fs::path& file) {
    if (!engine::DataFolderReadOnlyReason().empty()) return;  // the folder's owner deals with it
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const fs::path folder = file.parent_path();
    // Main file and backup share the base "save", so their damaged copies form one series and
    // count together towards the limit.
    const std::string base = file.filename().string() == "save.bak" ? "save" : file.filename().string();
    fs::path target = folder / (base + ".corrupt-" + stamp);
    // A second copy within the same second gets "-2" after the stamp, the next "-3".
    for (int n = 2; engine::FileExists(target); ++n)  // never overwrite an earlier copy
        target = folder / (base + ".corrupt-" + stamp + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        engine::LogError("SaveController: could not move '{}' aside: {}", file.string(), ec.message());
        return;
    }
    engine::LogWarning("SaveController: kept the damaged file as '{}'", target.filename().string());

    // Only the newest copies are kept; the names sort by time.
    std::vector<fs::path> copies;
    // If the folder cannot be opened, the iterator starts at its end and nothing is pruned. The
    // rfind at position 0 is a starts-with test.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind(base + ".corrupt-", 0) == 0) copies.push_back(entry.path());
    // Oldest first by write time. On equal times the shorter name goes first, which puts "-2"
    // before "-10"; plain text order would reverse them.
    std::sort(copies.begin(), copies.end(), [](const fs::path& a, const fs::path& b) {
        std::error_code e1, e2;
        const auto ta = fs::last_write_time(a, e1), tb = fs::last_write_time(b, e2);
        if (ta != tb) return ta < tb;
        return a.filename().string().size() != b.filename().string().size()
                   ? a.filename().string().size() < b.filename().string().size()
                   : a < b;
    });
    // The entry leaves the list even if the removal failed, so the loop always ends.
    while (copies.size() > static_cast<size_t>(kCorruptCopiesKept)) {
        fs::remove(copies.front(), ec);
        copies.erase(copies.begin());
    }
}

// The path is looked up until it succeeds once and is then kept in the static string. A failure
// leaves the string empty, so the next load or save tries again.
bool SaveController::ResolveSavePath() {
    if (!_strSavepath.empty()) return true;
    try {
        _strSavepath = (engine::PersistentDataPath() / "save").string();
        return true;
    } catch (const std::exception& e) {
        engine::LogError("SaveController: {}; the game is played without saving", e.what());
        _saveProblem = SaveProblem::NoDataFolder;
        return false;
    }
}

void SaveController::LoadGameData() {
    // With no data folder the outcome is the same as for a missing file; only `_saveProblem` tells
    // the two apart.
    if (!ResolveSavePath()) {
        SetDefaultSave();
        _lastLoadOutcome = LoadOutcome::NewGameNoFile;
        return;
    }
    // TryRead only ever raises this flag, so each load has to clear it first.
    _lastLoadRepaired = false;
    if (engine::DataFolderReadOnlyReason().empty())
        for (const auto& stale : engine::RemoveStaleTemporaries(SavePath(), BackupPath()))
            engine::LogInfo("SaveController: removed '{}' left by an interrupted save", stale.filename().string());
    else _saveProblem = SaveProblem::OtherCopy;
    bool mainExisted = false, backupExisted = false;
    std::string mainWhy, backupWhy;
    if (auto main = TryRead(SavePath(), mainExisted, mainWhy)) {
        _save = std::move(*main);
        _lastLoadOutcome = LoadOutcome::LoadedMain;
        engine::LogInfo("SaveController: loaded the save from '{}'", SavePath().string());
        return;
    }
    if (mainExisted) {
        engine::LogError("SaveController: save file '{}' is unusable: {}", SavePath().string(), mainWhy);
        MoveAsideCorrupt(SavePath());
    }
    // Restoring fills memory only; no main file is written here, that waits for the next
    // SaveGameData.
    if (auto backup = TryRead(BackupPath(), backupExisted, backupWhy)) {
        _save = std::move(*backup);
        _lastLoadOutcome = LoadOutcome::RestoredFromBackup;
        engine::LogWarning("SaveController: restored the game from the backup save.bak");
        return;
    }
    if (backupExisted) {
        engine::LogError("SaveController: backup '{}' is unusable: {}", BackupPath().string(), backupWhy);
        MoveAsideCorrupt(BackupPath());
    }
    SetDefaultSave();
    // One unusable file is enough: a missing main file with a damaged backup still counts as
    // corruption, not as a first start.
    if (mainExisted || backupExisted) {
        _lastLoadOutcome = LoadOutcome::NewGameAfterCorruption;
        engine::LogError("SaveController: no usable save or backup; started a new game");
    } else {
        _lastLoadOutcome = LoadOutcome::NewGameNoFile;
        engine::LogInfo("SaveController: no save file yet; started a new game");
    }
}

}  // namespace gumbrawl
