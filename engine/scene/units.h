#pragma once
// Layout units. The UI is laid out on a 1280 x 720 reference canvas; one
// world unit is 100 canvas units (a canvas root node carries local scale 0.01
// so its children's canvas units become world units).
namespace eng {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;
inline constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

}  // namespace eng
