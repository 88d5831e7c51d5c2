#include "web/drawing_size.h"

#include <algorithm>
#include <cmath>

namespace web {

DrawingSize CappedDrawingSize(double cssWidth, double cssHeight, double devicePixelRatio,
                              bool full) {
  // A ratio the browser cannot report (0, NaN) draws one pixel per CSS pixel.
  double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  if (!full && cssHeight > 0) {
    ratio = std::min({ratio, kMaxPixelRatio, kMaxHeight / cssHeight});
    ratio = std::max(ratio, 1.0);
  }
  auto px = [ratio](double css) {
    return std::max(1, static_cast<int>(std::lround(std::max(css, 0.0) * ratio)));
  };
  return {px(cssWidth), px(cssHeight)};
}

}  // namespace web
