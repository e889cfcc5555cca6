#pragma once
// Obstacle-avoidance quality of an agent: how many candidate velocities the
// crowd samples against its neighbours each step. Lane units walk mostly
// straight, so Low is the default; None keeps only separation.
namespace engine {

enum class NavAvoidance { None = 0, Low = 1, Medium = 2, High = 3 };

}  // namespace engine
