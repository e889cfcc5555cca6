#pragma once
// What a recorded or replayed session is judged by. The outcome: each
// round's result as it ends (level, victory or defeat, the healths left, the
// frame) and the save's content at the end, in lines and one digest. The
// state fingerprint: the random state, the scene state, the round's money,
// healths, income and unit price, game time and the save's counters, read
// without allocating (it runs inside frames). Made by the replay wiring for one session.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace gumbrawl {

class ReplayOutcome {
public:
    explicit ReplayOutcome(engine::World& world);
    ~ReplayOutcome();
    ReplayOutcome(const ReplayOutcome&) = delete;
    ReplayOutcome& operator=(const ReplayOutcome&) = delete;

    std::vector<std::string> Lines() const;
    static uint64_t Digest(const std::vector<std::string>& lines);
    uint64_t StateFingerprint() const;

private:
    void RoundEnded(bool victory);

    engine::World& _world;
    int64_t _firstFrame = 0;
    double _startTime = 0;
    std::vector<std::string> _rounds;
    uint64_t _tokens[2] = {0, 0};
};

// The digest of the game data this copy reads (every file of its assets folder).
std::string AssetsFingerprint();

}  // namespace gumbrawl
