#include "platform/qt/held_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/key_mapping.h"
#include "ports/command_ids.h"

namespace dravik {

HeldKeys::HeldKeys(const QWidget& playfield, std::function<void(int virtualKey)> release)
    : playfield_(playfield), release_(std::move(release)) {
  QApplication::instance()->installEventFilter(this);
}

HeldKeys::~HeldKeys() {
  QApplication::instance()->removeEventFilter(this);
}

void HeldKeys::Pressed(int virtualKey) {
  if (virtualKey >= VK_LEFT && virtualKey <= VK_DOWN) {
    held_.insert(virtualKey);
  }
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyRelease || watched == &playfield_) {
    return false;
  }
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // A repeat's release is followed by its press at once: the key is still down.
  if (key.isAutoRepeat()) {
    return false;
  }
  const auto virtualKey = VirtualKeyFor(key.key());
  if (virtualKey && Released(*virtualKey)) {
    release_(*virtualKey);
  }
  return false;  // the receiver has the release too
}

}  // namespace dravik
