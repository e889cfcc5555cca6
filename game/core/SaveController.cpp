/*
 * Loads the player's save, keeps it in memory and writes it back on request. Waking loads the main
 * file, then the backup, and falls back to a new game, so a record exists afterwards in every
 * case. Start then repairs that record against the catalogue. Later changes are made in memory,
 * and Update turns a pending request into one write. Damaged files are renamed rather than
 * overwritten, and only a limited number of them are kept.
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

void SaveController::Update() {
    if (!isShoudSave) return;
    // Cleared before writing, so several requests between two updates cost one write, and a
    // failing disk is not retried every frame.
    isShoudSave = false;
    SaveGameData();  // a failure is logged; the next request writes again
}

// Loads on demand, so a caller that arrives before SingletonAwake still gets a record.
SaveGame& SaveController::Save() {
    if (!_save) LoadGameData();
    return *_save;
}

// Returns false when there is no record, no save path or the write fails; the record in memory is
// left as it is. A warning still counts as success.
bool SaveController::SaveGameData() {
    if (!_save) return false;
    if (!ResolveSavePath()) return false;
    const std::string text = _save->ToJSON();
    const auto result = engine::AtomicReplace(SavePath(), text, BackupPath(), syncToDisk);
    if (!result) {
        engine::LogError(
            "SaveController: could not write the save ({}); the previous file is kept, "
            "the next save request tries again",
            result.error);
        return false;
    }
    if (!result.warning.empty()) engine::LogWarning("SaveController: the save is written, but {}", result.warning);
    return true;
}

void SaveController::SetDefaultSave() { _save = SaveGame::NewGame(); }

// Reports an absent file through existed = false with why left untouched, and an unusable one
// through existed = true with the reason in why. LoadGameData needs the difference to choose
// between a first start and damage.
std::optional<SaveGame> SaveController::TryRead(const fs::path& file, bool& existed, std::string& why) {
    existed = engine::FileExists(file);
    if (!existed) return std::nullopt;
    std::error_code ec;
    // If the size cannot be queried, the check is skipped and the read below decides.
    if (const auto size = fs::file_size(file, ec); !ec && size > savejson::kMaxSaveBytes) {
        why = "the file is larger than 1 MiB (" + std::to_string(size) + " bytes)";  // not even read in
        return std::nullopt;
    }
    const auto text = engine::ReadWholeFile(file);
    if (!text) {
        why = "the file cannot be read";
        return std::nullopt;
    }
    if (text->empty()) {
        why = "the file is empty";
        return std::nullopt;
    }
    try {
        std::vector<std::string> repairs;
        SaveGame s = SaveGame::FromJSON(*text, &repairs);
        for (const auto& r : repairs) engine::LogWarning("SaveController: {}: {}", file.filename().string(), r);
        return s;
    } catch (const SaveFormatError& e) {
        why = e.what();
        return std::nullopt;
    }
}

void SaveController::MoveAsideCorrupt(const fs::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const fs::path folder = file.parent_path();
    // A damaged backup takes the base name "save" too, so copies of both files share one numbering
    // and one limit.
    const std::string base = file.filename().string() == "save.bak" ? "save" : file.filename().string();
    fs::path target = folder / (base + ".corrupt-" + stamp);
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
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind(base + ".corrupt-", 0) == 0) copies.push_back(entry.path());
    // Oldest first by write time. On equal times the shorter name goes first, so a copy ending in
    // -2 precedes one ending in -10, which plain text order would reverse. The error codes keep a
    // failed time query from throwing inside the sort.
    std::sort(copies.begin(), copies.end(), [](const fs::path& a, const fs::path& b) {
        std::error_code e1, e2;
        const auto ta = fs::last_write_time(a, e1), tb = fs::last_write_time(b, e2);
        if (ta != tb) return ta < tb;
        return a.filename().string().size() != b.filename().string().size()
                   ? a.filename().string().size() < b.filename().string().size()
                   : a < b;
    });
    while (copies.size() > static_cast<size_t>(kCorruptCopiesKept)) {
        fs::remove(copies.front(), ec);
        // Dropped from the list even if the removal failed, so the loop still ends.
        copies.erase(copies.begin());
    }
}

// The path is worked out once and then reused; after a failure it stays empty, so the next call
// tries again.
bool SaveController::ResolveSavePath() {
    if (!_strSavepath.empty()) return true;
    try {
        _strSavepath = (engine::PersistentDataPath() / "save").string();
        return true;
    } catch (const std::exception& e) {
        engine::LogError("SaveController: {}; the game is played without saving", e.what());
        return false;
    }
}

void SaveController::LoadGameData() {
    if (!ResolveSavePath()) {
        SetDefaultSave();
        _lastLoadOutcome = LoadOutcome::NewGameNoFile;
        return;
    }
    for (const auto& stale : engine::RemoveStaleTemporaries(SavePath(), BackupPath()))
        engine::LogInfo("SaveController: removed '{}' left by an interrupted save", stale.filename().string());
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
        // Moved away before any new save is written, because SaveGameData replaces whatever stands
        // at this path.
        MoveAsideCorrupt(SavePath());
    }
    if (auto backup = TryRead(BackupPath(), backupExisted, backupWhy)) {
        // The main file is not recreated here; it returns with the next successful SaveGameData.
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
    // Either file having existed means progress was lost, which is reported as an error; neither
    // existing is an ordinary first start.
    if (mainExisted || backupExisted) {
        _lastLoadOutcome = LoadOutcome::NewGameAfterCorruption;
        engine::LogError("SaveController: no usable save or backup; started a new game");
    } else {
        _lastLoadOutcome = LoadOutcome::NewGameNoFile;
        engine::LogInfo("SaveController: no save file yet; started a new game");
    }
}

}  // namespace gumbrawl
