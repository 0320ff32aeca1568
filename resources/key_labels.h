#pragma once

#include <span>
#include <string_view>

namespace dravik {

// The labels of the How to Play picture (KEY): beside each sprite a title and a line, the
// title's top at rowCentre - 8 and the line's 10 pixels below it, from x to the picture's
// right edge. The art draws them in its own letters; a platform showing another language
// draws their translations (context kKeyLabelContext) in its font over the same picture
// without them.
struct KeyLabel {
  int x = 0;
  int rowCentre = 0;
  std::string_view title;
  std::string_view line;
};

// The top of a label's title: a label without a line stands centred on its row alone.
constexpr int TitleTop(const KeyLabel& label) {
  return label.rowCentre - (label.line.empty() ? 4 : 8);
}

inline constexpr std::string_view kKeyLabelContext = "picture key";

std::span<const KeyLabel> KeyPictureLabels();

}  // namespace dravik
