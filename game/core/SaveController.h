#pragma once
// Owns the SaveGame record for the whole run and the save file behind it.
// Reads the file (or its backup, or starts a new game) when it wakes; writes
// the file atomically, keeping the previous good one as save.bak, at its first
// per-frame hook after a save request. Lives in the boot scene.
#include <filesystem>
#include <optional>
#include <string>

#include "game/core/MonoPseudoSingleton.h"
#include "game/core/SaveGame.h"

namespace gumbrawl {

class SaveController : public MonoPseudoSingleton<SaveController> {
public:
    // Full path of the save file; empty means "<data folder>/save" at wake-up.
    static std::string _strSavepath;

    bool isShoudSave = false;
    // Skips the two fsyncs of a write (benchmarks only).
    bool syncToDisk = true;

    // The record; read from disk first if none is held yet.
    SaveGame& Save();
    // Marks the record changed; written at the next per-frame hook.
    void AskSaveGameData() { isShoudSave = true; }
    // Writes now; false (and logged) when the write failed, the old file intact.
    bool SaveGameData();
    // Reads the file with recovery; never leaves the controller without a record.
    void LoadGameData();
    void SetDefaultSave();

    // What the last LoadGameData did (for the log and tests).
    enum class LoadOutcome { None, NewGameNoFile, LoadedMain, RestoredFromBackup, NewGameAfterCorruption };
    LoadOutcome LastLoadOutcome() const { return _lastLoadOutcome; }
    // The save that was loaded had bad values that were mended.
    bool LastLoadRepaired() const { return _lastLoadRepaired; }

    // Why saves do not reach the disk now (the player is shown it); None once a write succeeds.
    enum class SaveProblem { None, NoDataFolder, OtherCopy, WriteFailed };
    SaveProblem CurrentSaveProblem() const { return _saveProblem; }
    // What the reader says against a save text; empty when it would load it.
    static std::string WhyTheReaderRefuses(const std::string& text);

    std::filesystem::path SavePath() const { return std::filesystem::path(_strSavepath); }
    std::filesystem::path BackupPath() const { return std::filesystem::path(_strSavepath + ".bak"); }
    static constexpr int kCorruptCopiesKept = 3;

protected:
    // Creation hook: resolves the path and reads the save.
    void SingletonAwake() override;
    // First frame: checks the lineup and card levels against the unit catalogue.
    void Start() override;
    // Per-frame hook (frame step 4): turns a pending request into one write.
    void Update() override;

private:
    // Fills _strSavepath from the data folder; false (logged) when there is none.
    bool ResolveSavePath();
    // The file's record, or nullopt when it is missing/unreadable/unparsable.
    std::optional<SaveGame> TryRead(const std::filesystem::path& file, bool& existed, std::string& why);
    void MoveAsideCorrupt(const std::filesystem::path& file);

    std::optional<SaveGame> _save;
    LoadOutcome _lastLoadOutcome = LoadOutcome::None;
    bool _lastLoadRepaired = false;
    SaveProblem _saveProblem = SaveProblem::None;
};

}  // namespace gumbrawl
