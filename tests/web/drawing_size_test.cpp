/*
 * Feeds a table of CSS sizes and pixel ratios to the sizing function and compares the whole-pixel
 * results, then checks that width to height stayed the same.
 */
#include "web/drawing_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
  const char* name;
  double cssW, cssH, ratio;
  // When true, neither cap applies: 390 x 844 at ratio 3 gives the full 1170 x 2532.
  bool full;
  int wantW, wantH;
};

TEST(DrawingSize, CapsThePixelRatioAndTheHeightButKeepsTheShape) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In the first row ratio 3 is capped to 2, giving 780 x 1688; the height cap of 1600 then scales
  // the width to 390 * 1600 / 844, about 739.
  const Case cases[] = {
      // The phone the page was tried on: 1170 x 2532 at its own ratio.
      {"ratio 3 portrait phone, height cap", 390, 844, 3, false, 739, 1600},
      {"ratio 3 phone at its own ratio", 390, 844, 3, true, 1170, 2532},
      {"ratio 3 small phone, ratio cap", 320, 568, 3, false, 640, 1136},
      {"ratio 1 desktop window", 500, 900, 1, false, 500, 900},
      {"tall window at ratio 1 is never drawn below its CSS size", 600, 2000, 1, false, 600, 2000},
      {"ratio 1.5 under both caps", 360, 640, 1.5, false, 540, 960},
      {"no ratio reported", 390, 844, 0, false, 390, 844},
      {"NaN ratio", 390, 844, nan, false, 390, 844},
      {"a canvas not laid out yet", 0, 0, 3, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const web::DrawingSize s = web::CappedDrawingSize(c.cssW, c.cssH, c.ratio, c.full);
    EXPECT_EQ(s.width, c.wantW);
    EXPECT_EQ(s.height, c.wantH);
    // A zero size has no shape to compare: 0 / 0 is NaN and would fail the check.
    if (c.cssW > 0 && c.cssH > 0) {
      EXPECT_NEAR(double(s.width) / s.height, c.cssW / c.cssH, 0.01) << "the shape is kept";
    }
  }
}

}  // namespace
