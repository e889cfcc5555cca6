#pragma once
// Builds the first round's hint over the round HUD: the hand, the caption
// pill with its SKIP button, and the FirstRoundHint that drives them.
#include <vector>

namespace gumbrawl {

class FirstRoundHint;
class GlobalUIManager;

FirstRoundHint* BuildFirstRoundHint(GlobalUIManager& ui);
// The hand picture (RGBA, kHintHandWidth x kHintHandHeight), fingertip at the top.
std::vector<unsigned char> DrawHintHand();
inline constexpr int kHintHandWidth = 128;
inline constexpr int kHintHandHeight = 160;

}  // namespace gumbrawl
