#pragma once

namespace web {

// [Units: px] A canvas's backing store.
struct DrawingSize {
  int width = 1;
  int height = 1;
};

// Phones have pixel ratios of 3 and more; drawing every device pixel costs a slow phone its frame
// rate and shows little more. The drawing keeps the canvas's shape at a pixel ratio of at most
// kMaxPixelRatio and a height of at most kMaxHeight, but never below one pixel per CSS pixel.
// `full` draws at the device's own ratio.
inline constexpr double kMaxPixelRatio = 2.0;
inline constexpr double kMaxHeight = 1600.0;  // [Units: px]

// `cssWidth`, `cssHeight` [Units: CSS px]; `devicePixelRatio` as the browser reports it.
DrawingSize CappedDrawingSize(double cssWidth, double cssHeight, double devicePixelRatio,
                              bool full);

}  // namespace web
