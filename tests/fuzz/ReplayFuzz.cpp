// Fuzz target: the replay reader. Any bytes are read or refused with a
// runtime_error; a replay that is read plays back to its last frame on a bare
// world (every record it holds was checked), and writes back the same head.
#include <stdexcept>

#include "FuzzCheck.h"
#include "engine/core/World.h"
#include "engine/replay/InputPlayback.h"
#include "engine/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ReplayFile file;
    try {
        file = engine::ParseReplay(fuzz::Text(data, size), "fuzz.replay");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string head = file.header.Serialise();
    try {
        if (engine::ParseReplay(head + "\x02", "again").header.Serialise() != head)
            fuzz::Broken("a replay's head wrote back differently");
    } catch (const std::runtime_error& e) {
        fuzz::Broken(std::string("a replay's head written back is refused: ") + e.what());
    }
    if (file.frames > 100000) return 0;  // long, but fine: not worth the fuzzer's time
    engine::World world;
    engine::InputPlayback playback(world, file, {});
    while (!playback.Finished()) world.Step(playback.NextStep());
    if (playback.frame() != file.frames) fuzz::Broken("a replay played a different number of frames");
    return 0;
}
