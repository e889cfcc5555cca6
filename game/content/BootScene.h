#pragma once
// Builds the persistent boot scene: the Starter and every manager that
// outlives scene changes, with the interface roots they drive, filled from
// the game data read at start-up.
namespace engine {
class World;
}

namespace gumbrawl {

struct GameData;

// The game data, read, validated and registered on first use (once per process).
const GameData& BootGameData();
void BuildBootScene(engine::World& world);

}  // namespace gumbrawl
