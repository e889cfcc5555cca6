// The entry header's replays: the game's side of the engine's input
// recorder and player. A recording stores this version, the data's digest,
// the save and settings at its start and the outcome at its end; a playback
// refuses a replay of another version or data, plays it on a data folder of
// its own and judges it by the same outcome and state fingerprints.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileTime.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/replay/BlackBox.h"
#include "engine/replay/InputPlayback.h"
#include "engine/replay/InputRecorder.h"
#include "game/GameEntry.h"
#include "game/content/ReplayOutcome.h"
#include "game/core/SaveController.h"

namespace gumbrawl {

namespace {

// The save and settings names serve both as keys in the replay header and as file names in the
// data folder, so recording and playback have to agree on them.
constexpr const char* kSaveFile = "save";
constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kBlackBoxFile = "blackbox.replay";

}  // namespace

// Member order matters: the black box refers to the recorder, and the recorder's fingerprint
// callback holds a raw pointer to the outcome. Members are destroyed in reverse order, so each
// goes before what it uses.
struct ReplayRecording::State {
    std::unique_ptr<ReplayOutcome> outcome;
    std::unique_ptr<engine::InputRecorder> recorder;
    std::unique_ptr<engine::BlackBox> blackBox;

    // Takes the outcome as it stands at the moment of the call, so a replay can be written while
    // the session is still running.
    engine::ReplayEnding Ending(const std::string& note) const {
        engine::ReplayEnding ending;
        ending.note = note;
        ending.outcomeLines = outcome->Lines();
        // A full recorder replaces the caller's note and leaves the digest unset, since the
        // outcome now belongs to a later frame than the recorded input reaches. Verdict then
        // reports that the recording stores none, and shows this note.
        if (recorder->full()) ending.note = "full after frame " + std::to_string(recorder->frames());
        else ending.outcome = ReplayOutcome::Digest(ending.outcomeLines);
        return ending;
    }
};

ReplayRecording::ReplayRecording(std::unique_ptr<State> state) : _state(std::move(state)) {}
ReplayRecording::~ReplayRecording() {
    // The black box goes first, while its recorder is still alive. The clock source came from the
    // recorder as well, so it is taken out here, before _state is destroyed.
    _state->blackBox.reset();
    engine::Clock::SetSource({});
}

// Captures the starting conditions first (version, data digest, save, settings) and only then
// attaches the recorder, so the header describes the session before its first recorded frame.
std::unique_ptr<ReplayRecording> ReplayRecording::Start(engine::World& world, const GameOptions& options,
                                                        const Settings& settings) {
    auto state = std::make_unique<State>();
    engine::ReplayHeader header;
    header.gameVersion = GameVersion();
    header.assetsFingerprint = AssetsFingerprint();
    header.seed = options.seed.value_or(0);
    header.fixedStep = settings.fixedStep;
    std::filesystem::path folder;
    if (auto* saves = SaveController::Instance()) {
        // A copy, because ToJSON refreshes members of the save it writes. Without a SaveController
        // the header holds no save, and ReplayPlayer::Open refuses such a replay.
        SaveGame save = saves->Save();
        header.files.emplace_back(kSaveFile, save.ToJSON());
        folder = saves->SavePath().parent_path();
    }
    // The settings and the black box live beside the save; the persistent data folder stands in
    // when there is no save path.
    if (folder.empty()) folder = engine::PersistentDataPath();
    // A missing settings file is no error: the header leaves it out, and PrepareOptions then skips
    // it.
    if (auto settingsText = engine::ReadWholeFile(folder / kSettingsFile))
        header.files.emplace_back(kSettingsFile, *settingsText);
    state->outcome = std::make_unique<ReplayOutcome>(world);
    engine::InputRecorderOptions recording;
    recording.capacityBytes = settings.capacityBytes;
    recording.wallClock = settings.wallClock;
    // The raw pointer stays valid when state is moved into the ReplayRecording below, because the
    // outcome lives on the heap and only its owner changes hands.
    recording.stateFingerprint = [outcome = state->outcome.get()] { return outcome->StateFingerprint(); };
    state->recorder = std::make_unique<engine::InputRecorder>(world, std::move(header), std::move(recording));
    // From here the game's clock reads go through the recorder, so that playback can supply the
    // same times.
    engine::Clock::SetSource(state->recorder->GameClock());
    if (settings.blackBox)
        state->blackBox = std::make_unique<engine::BlackBox>(*state->recorder, folder / kBlackBoxFile);
    return std::unique_ptr<ReplayRecording>(new ReplayRecording(std::move(state)));
}

// Returns false and fills error on failure; error is left untouched on success.
bool ReplayRecording::Write(const std::filesystem::path& file, std::string& error) const {
    const auto written = engine::AtomicReplace(file, _state->recorder->Serialise(_state->Ending("")));
    if (!written) error = "the replay could not be written to '" + file.string() + "': " + written.error;
    return bool(written);
}

std::optional<std::filesystem::path> ReplayRecording::WriteBlackBox(std::string& error) const {
    // The black box exists only if the settings asked for one at Start.
    if (!_state->blackBox) {
        error = "no black box is kept";
        return std::nullopt;
    }
    if (!_state->blackBox->WriteNow(_state->Ending("on demand"), error)) return std::nullopt;
    return _state->blackBox->file();
}

int64_t ReplayRecording::Frames() const { return _state->recorder->frames(); }
size_t ReplayRecording::InputBytes() const { return _state->recorder->inputBytes(); }
std::vector<std::string> ReplayRecording::OutcomeLines() const { return _state->outcome->Lines(); }

// The calls have a fixed order: Open fills the file, PrepareOptions picks the data folder, and
// Begin sets world, outcome and playback. NextStep, Finished, Frame, GameClock, RecordedSeconds
// and Verdict dereference what Begin sets, so they may not be called before it.
struct ReplayPlayer::State {
    engine::ReplayFile file;
    // A data folder of our own; it goes last, after what plays in it.
    std::optional<engine::TemporaryFolder> scratch;
    engine::World* world = nullptr;
    double startTime = 0;
    // Declared before playback because the playback's callback holds a raw pointer to it; playback
    // is therefore destroyed first.
    std::unique_ptr<ReplayOutcome> outcome;
    std::unique_ptr<engine::InputPlayback> playback;
};

ReplayPlayer::ReplayPlayer(std::unique_ptr<State> state) : _state(std::move(state)) {}
ReplayPlayer::~ReplayPlayer() {
    // Only Begin installs a clock source, so a player that was opened but never begun leaves the
    // clock alone.
    if (_state->playback) engine::Clock::SetSource({});
}

// Returns null with error filled if the file cannot be read, if version or data differ, or if no
// save is stored.
std::unique_ptr<ReplayPlayer> ReplayPlayer::Open(const std::filesystem::path& path, std::string& error,
                                                 bool anyVersion) {
    auto state = std::make_unique<State>();
    try {
        state->file = engine::ReadReplay(path);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    const engine::ReplayHeader& h = state->file.header;
    const std::string assets = AssetsFingerprint();
    // The same input only leads to the same outcome on the same code and data. With anyVersion
    // both checks are skipped, while the need for a save below still holds.
    if (!anyVersion && (h.gameVersion != GameVersion() || h.assetsFingerprint != assets)) {
        error = "replay '" + path.string() + "' was recorded by gumbrawl " + h.gameVersion + " on game data " +
                h.assetsFingerprint + "; this is gumbrawl " + GameVersion() + " on game data " + assets +
                " (re-record it with this version)";
        return nullptr;
    }
    if (!h.File(kSaveFile)) {
        error = "replay '" + path.string() + "' holds no save to start from";
        return nullptr;
    }
    return std::unique_ptr<ReplayPlayer>(new ReplayPlayer(std::move(state)));
}

// Turns the caller's options into those of the recorded session and lays out its files, so the
// game has to be started with the returned options and not with the given ones.
std::optional<GameOptions> ReplayPlayer::PrepareOptions(const GameOptions& given, std::string& error) {
    const engine::ReplayHeader& h = _state->file.header;
    GameOptions o = given;
    o.seed = h.seed;
    o.width = h.screenWidth;
    o.height = h.screenHeight;
    // A recording without a fixed step keeps the caller's dt.
    o.dt = h.fixedStep.value_or(o.dt);
    std::filesystem::path folder;
    std::error_code ec;
    if (given.dataDir) {
        folder = *given.dataDir;
        // Checked before anything is written, so a refused folder is left as it was.
        if (std::filesystem::exists(folder / kSaveFile, ec)) {
            error = "a replay plays on a data folder without a save, and '" + folder.string() +
                    "' holds one (a replay never overwrites a save)";
            return std::nullopt;
        }
        std::filesystem::create_directories(folder, ec);
    } else {
        // Kept in _state, so the folder lasts as long as the player and not just for this call.
        _state->scratch.emplace("gumbrawl-replay");
        if (_state->scratch->path().empty()) {
            error = "no temporary folder could be made to play the replay in: " + _state->scratch->error();
            return std::nullopt;
        }
        folder = _state->scratch->path();
    }
    // Open has made sure of the save; the settings may be missing from the header and are then not
    // written.
    for (const char* name : {kSaveFile, kSettingsFile}) {
        const std::string* bytes = h.File(name);
        if (!bytes) continue;
        if (const auto written = engine::AtomicReplace(folder / name, *bytes, std::nullopt, false); !written) {
            error = "the replay's " + std::string(name) + " could not be written: " + written.error;
            return std::nullopt;
        }
    }
    o.dataDir = folder;
    return o;
}

// Needs the world that was started with the prepared options. Frames and seconds of play are
// counted from this call.
void ReplayPlayer::Begin(engine::World& world) {
    _state->world = &world;
    _state->startTime = world.unscaledTime();
    _state->outcome = std::make_unique<ReplayOutcome>(world);
    _state->playback = std::make_unique<engine::InputPlayback>(
        world, _state->file, [outcome = _state->outcome.get()] { return outcome->StateFingerprint(); });
    // The seed only fixes where the random sequence starts, and numbers may have been drawn before
    // this call, so the recorded state is put back here.
    _state->playback->RestoreRandomState();
    engine::Clock::SetSource(_state->playback->GameClock());
}

std::function<std::chrono::system_clock::time_point()> ReplayPlayer::GameClock() const {
    return _state->playback->GameClock();
}

float ReplayPlayer::NextStep() { return _state->playback->NextStep(); }
bool ReplayPlayer::Finished() const { return _state->playback->Finished(); }
int64_t ReplayPlayer::Frame() const { return _state->playback->frame(); }
int64_t ReplayPlayer::Frames() const { return _state->file.frames; }
// Measured in unscaled time, so pauses and slow motion in the game do not shorten it.
double ReplayPlayer::RecordedSeconds() const { return _state->world->unscaledTime() - _state->startTime; }

// Makes two separate judgements: the outcome at the end, and the state fingerprints compared along
// the way. One can fail while the other holds, for instance when the state strays for a while but
// the rounds and the save end up the same.
ReplayVerdict ReplayPlayer::Verdict() const {
    ReplayVerdict verdict;
    const engine::ReplayEnding& stored = _state->file.ending;
    const std::vector<std::string> lines = _state->outcome->Lines();
    const uint64_t digest = ReplayOutcome::Digest(lines);
    const auto& playback = *_state->playback;
    char text[256];
    std::snprintf(text, sizeof text, "replay frames %lld of %lld, %.1f s of play\n",
                  static_cast<long long>(playback.frame()), static_cast<long long>(playback.frames()),
                  RecordedSeconds());
    // Copied out at once, because the same buffer is used again for the fingerprint line.
    verdict.text = text;
    for (const auto& line : lines) verdict.text += "  " + line + "\n";
    verdict.outcomeStored = stored.outcome.has_value();
    // Equal digests are not enough: a playback stopped early never counts as a match.
    verdict.outcomeMatches = stored.outcome && *stored.outcome == digest && playback.Finished();
    // The order of the cases matters: an unfinished playback is reported first, and the last
    // branch can dereference the stored outcome because the second has ruled out an empty one.
    if (!playback.Finished()) {
        verdict.text += "outcome " + engine::HexDigest(digest) + " (stopped before the end: not compared)\n";
    } else if (!stored.outcome) {
        verdict.text += "outcome " + engine::HexDigest(digest) + " (the recording stores none" +
                        (stored.note.empty() ? "" : ": " + stored.note) + ")\n";
    } else if (verdict.outcomeMatches) {
        verdict.text += "outcome " + engine::HexDigest(digest) + " matches the recording\n";
    } else {
        verdict.text += "outcome " + engine::HexDigest(digest) + " differs from the recording's " +
                        engine::HexDigest(*stored.outcome) + "\n";
        // Runs to the longer list, so extra lines on either side show up: with three stored lines
        // and four new ones, the fourth prints "(none)" as what it was.
        for (size_t i = 0; i < std::max(lines.size(), stored.outcomeLines.size()); ++i) {
            const std::string was = i < stored.outcomeLines.size() ? stored.outcomeLines[i] : "(none)";
            const std::string now = i < lines.size() ? lines[i] : "(none)";
            if (was != now) verdict.text += "  was: " + was + "\n  now: " + now + "\n";
        }
    }
    if (const auto& d = playback.divergence()) {
        // Fingerprints are taken at intervals, so this frame is an upper bound: with an interval
        // of 60, a difference found at frame 120 arose somewhere after the check at frame 60.
        verdict.divergedByFrame = d->frame;
        std::snprintf(text, sizeof text,
                      "state first differs by frame %lld (fingerprints every %d frames; %lld compared)\n",
                      static_cast<long long>(d->frame), _state->file.header.checkpointInterval,
                      static_cast<long long>(playback.checkpointsCompared()));
        verdict.text += text;
    } else {
        std::snprintf(text, sizeof text, "state fingerprints: %lld compared, all match\n",
                      static_cast<long long>(playback.checkpointsCompared()));
        verdict.text += text;
    }
    return verdict;
}

}  // namespace gumbrawl
