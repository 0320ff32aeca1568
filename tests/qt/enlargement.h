#pragma once

#include <gtest/gtest.h>

#include <QImage>

namespace dravik::testing {

// Every pixel of `enlarged` is the pixel of `plain` that it enlarges by the whole factor;
// the first few that are not are reported with their place.
inline void ExpectEnlargement(const QImage& plain, const QImage& enlarged, int factor) {
  ASSERT_EQ(enlarged.size(), plain.size() * factor);
  int wrong = 0;
  for (int y = 0; y < enlarged.height() && wrong < 5; ++y) {
    for (int x = 0; x < enlarged.width() && wrong < 5; ++x) {
      if (enlarged.pixel(x, y) != plain.pixel(x / factor, y / factor)) {
        ADD_FAILURE() << "not an enlargement at " << x << "," << y;
        ++wrong;
      }
    }
  }
}

}  // namespace dravik::testing
