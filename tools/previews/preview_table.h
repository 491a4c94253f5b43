#pragma once
// What the game chooser's previews and the catalogue check that compares them with their
// tables share: the picture's size and the deal it shows. The preview lays the table out on a
// window of the size the game's rules page asks for (solitaire::GameTableSize).

#include <cstdint>

namespace previews {

inline constexpr int kPreviewWidth = 300, kPreviewHeight = 185;
// The random seed the shown game number is drawn after: the same seed deals the same table.
inline constexpr std::uint32_t kPreviewDealSeed = 20000;

} // namespace previews
