#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace dravik::testing {

// Acts on the modal boxes and dialogs that the code under test opens and waits on: each step
// waits for a modal window it has not seen yet, then runs on it. Steps run from a timer, so
// they run inside the modal loops.
class ModalScript {
 public:
  using Step = std::function<void(QWidget& modal)>;

  ModalScript() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
  }
  ~ModalScript() { poll_.stop(); }

  void Then(Step step) { steps_.push_back(std::move(step)); }
  // Clicks a button of the next message box and notes its text and caption.
  void Answer(QMessageBox::StandardButton button) {
    Then([this, button](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      if (!box) {
        seen_.push_back("(not a message box: " + modal.windowTitle().toStdString() + ")");
        return;
      }
      seen_.push_back(box->windowTitle().toStdString() + " | " + box->text().toStdString());
      box->button(button)->click();
    });
  }

  bool done() const { return steps_.empty(); }
  // "caption | text" of every message box answered, in order.
  const std::vector<std::string>& seen() const { return seen_; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (steps_.empty() || !modal || !modal->isVisible()) {
      return;
    }
    for (const QPointer<QWidget>& handled : handled_) {
      if (handled == modal) {
        return;
      }
    }
    // A desktop gives a new box the keyboard; the offscreen platform leaves that to us.
    if (!modal->isActiveWindow()) {
      modal->activateWindow();
      return;
    }
    handled_.emplace_back(modal);
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(*modal);
  }

  QTimer poll_;
  std::deque<Step> steps_;
  std::vector<QPointer<QWidget>> handled_;
  std::vector<std::string> seen_;
};

}  // namespace dravik::testing
