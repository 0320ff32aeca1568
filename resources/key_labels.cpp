#include "resources/key_labels.h"

#include <array>

#include "ports/marked_text.h"

namespace dravik {
namespace {

constexpr int kLabelX = 62;

// TRANSLATORS: the labels of the How to Play picture, in capitals there as the picture's
// letters are; each line has about 130 pixels of a small font.
constexpr std::array kLabels{
    KeyLabel{kLabelX, 24, TEXT_IN_CONTEXT("picture key", "YOU"),
             TEXT_IN_CONTEXT("picture key", "STEER WITH ARROWS")},
    KeyLabel{kLabelX, 73, TEXT_IN_CONTEXT("picture key", "ROCK"),
             TEXT_IN_CONTEXT("picture key", "DO NOT TOUCH IT")},
    KeyLabel{kLabelX, 122, TEXT_IN_CONTEXT("picture key", "SWEEPERS"),
             TEXT_IN_CONTEXT("picture key", "THEY CLEAR ROCKS")},
};

}  // namespace

std::span<const KeyLabel> KeyPictureLabels() {
  return kLabels;
}

}  // namespace dravik
