#pragma once

#include <QObject>
#include <functional>
#include <set>

class QWidget;

namespace dravik {

// The keys the game was told are down, so that each is let go again wherever its release
// goes: to the menu bar that took the keyboard meanwhile, to a box or a dialog. Installed on
// the application, it sees every key release before its receiver does; the releases that
// reach the playfield itself are its own handler's.
class HeldKeys : public QObject {
 public:
  HeldKeys(const QWidget& playfield, std::function<void(int virtualKey)> release);
  ~HeldKeys() override;
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

  // Only the arrows are held by the game; the other keys act as they go down or up, and a
  // release that went to a box is that box's.
  void Pressed(int virtualKey);
  // The playfield's handler had the release; true when the game held the key.
  bool Released(int virtualKey) { return held_.erase(virtualKey) != 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QWidget& playfield_;
  std::function<void(int virtualKey)> release_;
  std::set<int> held_;
};

}  // namespace dravik
