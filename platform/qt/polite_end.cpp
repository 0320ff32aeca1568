#include "platform/qt/polite_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <array>
#include <cerrno>

namespace dravik {

namespace {

constexpr std::array kPoliteSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's two ends; the writing one is all that the handler touches.
int signalPipe[2] = {-1, -1};

extern "C" void NoteSignal(int signalNumber) {
  const int saved = errno;
  const char byte = static_cast<char>(signalNumber);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

void Handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  ::sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : kPoliteSignals) {
    ::sigaction(signalNumber, &action, nullptr);
  }
}

}  // namespace

PoliteEnd::PoliteEnd(std::function<void()> end) : end_(std::move(end)) {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    signalled_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(signalled_.get(), &QSocketNotifier::activated, this, [this] {
      char bytes[16];
      while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
      }
      End();
    });
    Handle(NoteSignal);
  }
  QCoreApplication::instance()->installEventFilter(this);
}

PoliteEnd::~PoliteEnd() {
  Handle(SIG_DFL);
  signalled_.reset();
  for (int& end : signalPipe) {
    if (end >= 0) {
      ::close(end);
      end = -1;
    }
  }
}

// The session manager's quit reaches the application as a Quit event, which would close the
// window, and so ask the leave question of a player who is logging out.
bool PoliteEnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && !asked_) {
    End();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void PoliteEnd::End() {
  if (asked_) {
    return;
  }
  asked_ = true;
  Handle(SIG_DFL);
  end_();
}

}  // namespace dravik
