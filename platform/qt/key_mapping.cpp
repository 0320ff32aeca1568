/*
 * Translates what Qt reports of a key press into the codes and 8-bit characters the game works
 * with.
 */
#include "platform/qt/key_mapping.h"

#include <Qt>

#include "platform/qt/text_codec.h"
#include "ports/command_ids.h"

namespace dravik {

std::optional<int> VirtualKeyFor(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_F1:
      return VK_F1;
    case Qt::Key_F2:
      return VK_F2;
    case Qt::Key_F4:
      return VK_F4;
    default:
      return std::nullopt;
  }
}

std::optional<signed char> CharacterFor(const QString& text) {
  if (text.isEmpty()) {
    return std::nullopt;
  }
  // Whole code points, so that a surrogate pair is encoded as one character; front() relies on the
  // empty text having returned above.
  const auto characters = text.toUcs4();
  return static_cast<signed char>(EncodeChar(characters.front()));
}

}  // namespace dravik
