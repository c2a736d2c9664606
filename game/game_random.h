// The game's one pseudo-random generator, drawn only to place items: a
// 32-bit linear congruential state.
#pragma once

#include <cstdint>

namespace game {

void SeedGameRandom(std::uint32_t seed);
// One draw, 0 to 32767.
int DrawGameRandom();

}  // namespace game
