#pragma once
// Builds the persistent boot scene: the Starter and every manager that
// outlives scene changes, with the interface roots they drive.
namespace engine {
class World;
}

namespace gumbrawl {

void BuildBootScene(engine::World& world);

}  // namespace gumbrawl
