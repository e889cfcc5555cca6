#pragma once
// The unit showcase ("Showcase" scene, own camera): every unit model in the five
// lineup colours, enemy red and neutral grey, idling, walking and attacking on a
// lit ground with blob shadows, now and then one bursting in a death splash.
// For look reviews, screenshots and the render benchmark; its director is on the root.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"

namespace gumbrawl {

inline constexpr const char* kShowcaseSceneName = "Showcase";

struct ShowcaseSettings {
    int units = 56;              // 8 classes x 7 colours; more repeat the pattern
    int columns = 4;             // units per row
    float deathInterval = 0.6f;  // seconds between two death splashes; 0: none
    float firstDeath = 0.5f;     // seconds into the show of the first one
};

// Unit i of the show is class i % 8 in colour (i / 8) % 7: the lineup slots
// 0..4, then 5 enemy, 6 neutral. Its act cycles idle, walk, attack; row r
// (from the front) wears star level r % 10 + 1.
int ShowcaseColourOf(int unitIndex);
// Builds the show into the scene being built (or the active scene); returns
// the root. Needs the unit models registered.
engine::GameObject* BuildShowcase(const ShowcaseSettings& settings = {});
// Registers the unit models and the "Showcase" scene.
void RegisterShowcaseScene(engine::AssetDatabase& assets);

}  // namespace gumbrawl
