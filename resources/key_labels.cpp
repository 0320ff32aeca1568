#include "resources/key_labels.h"

#include <array>

#include "ports/marked_text.h"

namespace dravik {
namespace {

constexpr int kLabelX = 62;

// The labels of the How to Play picture, in capitals there as the picture's letters are; each
// line has about 130 pixels of a small font.
constexpr std::array kLabels{
    // TRANSLATORS: How to Play's picture: the label of the player's ship ("this is you"), in
    // capitals, in about 130 pixels of a small font.
    KeyLabel{kLabelX, 24, TEXT_IN_CONTEXT("picture key", "YOU"),
             // TRANSLATORS: the line under YOU: the ship is steered with the arrow keys.
             TEXT_IN_CONTEXT("picture key", "STEER WITH ARROWS")},
    // TRANSLATORS: How to Play's picture: the label of a rock, in capitals, in about 130 pixels of
    // a small font.
    KeyLabel{kLabelX, 73, TEXT_IN_CONTEXT("picture key", "ROCK"),
             // TRANSLATORS: the line under ROCK: the ship must never touch one.
             TEXT_IN_CONTEXT("picture key", "DO NOT TOUCH IT")},
    // TRANSLATORS: How to Play's picture: the label of the two sweeper balls, in capitals, in about
    // 130 pixels of a small font.
    KeyLabel{kLabelX, 122, TEXT_IN_CONTEXT("picture key", "SWEEPERS"),
             // TRANSLATORS: the line under SWEEPERS: a rock that runs into them is destroyed.
             TEXT_IN_CONTEXT("picture key", "THEY CLEAR ROCKS")},
};

}  // namespace

std::span<const KeyLabel> KeyPictureLabels() {
  return kLabels;
}

}  // namespace dravik
