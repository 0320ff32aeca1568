#include "platform/web/web_main_window.h"

#include <emscripten/emscripten.h>

#include <cmath>

#include "platform/web/page.h"
#include "platform/web/page_json.h"
#include "platform/web/web_dialog.h"
#include "shell/commands.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"
#include "shell/text/languages.h"

namespace dravik {
namespace {

constexpr int kIdYes = 6;

// The window whose loop waits while its ticks run in the wait, if any.
WebMainWindow* tickingInWait = nullptr;

std::string_view IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question:
      return "question";
    case MessageIcon::Information:
      return "information";
    case MessageIcon::Warning:
      return "warning";
    case MessageIcon::Error:
      return "error";
  }
  return "information";
}

// A box over the page, answered by a button, Enter or Escape; the loop runs until then.
// The text and the caption as the page shows them.
int RunShownBox(WebMainWindow& window, const std::string& text, const std::string& caption,
                MessageIcon icon, bool yesNo) {
  const int modal = page::OpenMessageBox(text, caption, IconName(icon), yesNo);
  std::optional<int> answer;
  window.SetModalAnswerHandler([&answer, modal](int from, int given) {
    if (from == modal) {
      answer = given;
    }
  });
  window.RunUntil([&answer] { return answer.has_value(); });
  page::CloseModal(modal);
  return answer.value_or(0);
}

int RunMessageBox(WebMainWindow& window, std::string_view text, std::string_view caption,
                  MessageIcon icon, bool yesNo) {
  return RunShownBox(window, window.shown()(text), window.shown()(caption), icon, yesNo);
}

}  // namespace

// The page is told its language before the menu bar is built: the bar's Language menu is
// the page's own.
void WebMainWindow::SetLanguage(std::string_view language, std::string_view chosen) {
  languageChoice_ = chosen;
  if (pageTexts_.empty()) {
    pageTexts_ = page::PageTexts();
  }
  if (shown_.texts().language() != language &&
      !(shown_.IsEnglish() && Texts(language).IsEnglish())) {
    shown_ = WebTexts(Texts(language));
  }
  page::SetLanguage(LanguageJson(shown_, languageChoice_, pageTexts_));
  if (menuBuilt_) {
    page::BuildMenuBar(MenuBarJson(shown_));
    ShowPaneText(Pane::Status);
    ShowPaneText(Pane::Score);
  }
}

void WebMainWindow::OnLanguageItem(int item) {
  const std::vector<LanguageName> shipped = ShippedLanguages();
  if (item < 0 || item > static_cast<int>(shipped.size()) || !languageChosen_) {
    return;
  }
  languageChosen_(item == 0 ? std::string_view{}
                            : shipped[static_cast<std::size_t>(item - 1)].code);
}

bool WebMainWindow::Create() {
  menuBuilt_ = true;
  page::BuildMenuBar(MenuBarJson(shown_));
  ShowBackgroundFirst();
  if (app_ && HandleCreate(*app_)) {
    // The page keeps what was drawn, so the one paint request is the first.
    HandlePaint(*app_);
    return true;
  }
  // A window whose creation failed is destroyed all the same, so its handler releases what
  // was made.
  if (app_) {
    HandleDestroy(*app_);
  }
  alive_ = false;
  timerRunning_ = false;
  return false;
}

// Until the first game the playfield shows the bare background, and so does the window's first
// paint, once every picture is drawn. Shown as soon as it is drawn itself, it puts the
// playfield on the page before the sprites are drawn, which takes longer.
void WebMainWindow::ShowBackgroundFirst() {
  if (!app_) {
    return;
  }
  if (const std::optional<Bitmap> background = app_->ports.resources.LoadBitmap("BACKGROUND")) {
    CanvasPort& canvas = app_->ports.canvas;
    if (canvas.ShowPicture(*background)) {
      canvas.LetGoOfPicture();
    }
  }
}

void WebMainWindow::Run() {
  RunUntil([] { return false; });
}

void WebMainWindow::RunUntil(const std::function<bool()>& finished) {
  ++loopsRunning_;
  while (alive_ && !finished()) {
    HandlePageEvents();
    RunDueTick();
    if (alive_ && afterTurn_) {
      afterTurn_(loopsRunning_ == 1);
    }
    if (!alive_ || finished()) {
      break;
    }
    // Every handler, and whatever was done to the program before the loop, has run by now.
    LetTimerRest(app_ != nullptr && TicksChangeNothing(*app_));
    const bool ticksInWait = TicksCanRunInWait();
    tickingInWait = ticksInWait ? this : nullptr;
    page::Wait(MillisecondsToNextTick(), ticksInWait);
    tickingInWait = nullptr;
  }
  --loopsRunning_;
}

// A tick of a game in play, in the program's own loop with no box open, before any crash: it
// moves, draws, counts and records, but opens no box, stores nothing and posts no command,
// so it may run while the loop waits. Its crash, or anything else, resumes the loop.
bool WebMainWindow::TicksCanRunInWait() const {
  return alive_ && app_ != nullptr && timerRunning_ && !timerResting_ && loopsRunning_ == 1 &&
         openModals_ == 0 && postedCommands_.empty() && !app_->replay &&
         app_->world.state == PlayState::Playing && app_->world.crashActive == 0;
}

double WebMainWindow::TickInWait() {
  if (!TicksCanRunInWait()) {
    return -1;
  }
  RunDueTick();
  return TicksCanRunInWait() ? MillisecondsToNextTick() : -1;
}

// Ticks fall due on a fixed grid of 50 ms. Ticks missed while the program was busy (or the
// page was throttled) are not made up: a late tick is one tick, and the grid goes on.
void WebMainWindow::RunDueTick() {
  if (!timerRunning_ || timerResting_ || !app_) {
    return;
  }
  const double now = page::Now();
  if (now < nextTick_) {
    return;
  }
  nextTick_ += std::floor((now - nextTick_) / kTickPeriodMs + 1) * kTickPeriodMs;
  HandleTimer(*app_);
  if (afterTick_) {
    afterTick_();
  }
}

// Woken, the timer takes up the beat it kept: the next tick falls on the grid, when it would
// have fallen had the timer never rested.
void WebMainWindow::LetTimerRest(bool rest) {
  if (!timerRunning_ || timerResting_ == rest) {
    return;
  }
  timerResting_ = rest;
  if (!rest) {
    const double now = page::Now();
    if (now > nextTick_) {
      nextTick_ += std::ceil((now - nextTick_) / kTickPeriodMs) * kTickPeriodMs;
    }
  }
}

double WebMainWindow::MillisecondsToNextTick() const {
  if (!timerRunning_ || timerResting_) {
    return -1;
  }
  return std::max(0.0, nextTick_ - page::Now());
}

void WebMainWindow::HandlePageEvents() {
  while (alive_ && app_) {
    if (!postedCommands_.empty()) {
      const int commandId = postedCommands_.front();
      postedCommands_.pop_front();
      HandleCommand(*app_, commandId);
      continue;
    }
    const page::Event event = page::TakeEvent();
    switch (event.kind) {
      case page::EventKind::None:
        return;
      case page::EventKind::Key:
        HandleKey(*app_, event.a, event.b != 0);
        break;
      case page::EventKind::Char:
        HandleChar(*app_, static_cast<signed char>(event.a));
        break;
      case page::EventKind::Command:
        HandleCommand(*app_, event.a);
        break;
      case page::EventKind::FocusLoss:
        // The page's blur and its hiding often come together: one loss is told once.
        if (active_) {
          active_ = false;
          HandleFocusLoss(*app_);
        }
        break;
      case page::EventKind::FocusGain:
        active_ = true;
        break;
      case page::EventKind::ModalAnswer:
        if (modalAnswer_) {
          // The handler of the innermost modal; it may open another, which sets its own.
          auto handler = modalAnswer_;
          handler(event.a, event.b);
        }
        break;
      case page::EventKind::Leaving:
        if (leaving_) {
          leaving_();
        }
        break;
      case page::EventKind::Language:
        OnLanguageItem(event.a);
        break;
      case page::EventKind::Zoom:
        chosenZoom_ = event.a;
        page::ShowZoom(event.a);
        break;
      case page::EventKind::Vibration:
        chosenVibration_ = event.a != 0;
        break;
      case page::EventKind::WatchFile:
      case page::EventKind::StoredElsewhere:
        if (pageEvent_) {
          pageEvent_(event);
        }
        break;
    }
  }
}

void WebMainWindow::RestoreZoom(std::optional<int> stored) {
  if (stored && *stored >= 1) {
    chosenZoom_ = stored;
    page::ShowZoom(*stored);
  } else {
    page::ShowZoom(0);  // the page picks the largest that fits
  }
}

void WebMainWindow::CreatePane(Pane pane, std::string_view text) {
  SetPaneText(pane, text);
}

bool WebMainWindow::StartTimer() {
  timerRunning_ = true;
  timerResting_ = false;
  nextTick_ = page::Now() + kTickPeriodMs;
  return true;
}

void WebMainWindow::StopTimer() {
  timerRunning_ = false;
}

bool WebMainWindow::AskYesNo(std::string_view text, std::string_view caption) {
  bool yes = false;
  RunModal(
      [&] { yes = RunMessageBox(*this, text, caption, MessageIcon::Question, true) == kIdYes; });
  return yes;
}

void WebMainWindow::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  RunModal([&] { RunMessageBox(*this, text, caption, icon, false); });
}

void WebMainWindow::ShowMessageNamingFiles(std::string_view utf8, std::string_view caption,
                                           MessageIcon icon) {
  RunModal([&] { RunShownBox(*this, shown().ShowReport(utf8), shown()(caption), icon, false); });
}

void WebMainWindow::RunDialog(std::string_view templateName, DialogProcedure procedure) {
  RunModal([&] { RunWebDialog(*this, templateName, std::move(procedure)); });
}

// A box takes the keyboard from the window, as a window system's modal box does: the loss
// pauses a game that is Playing (one the modal bracket holds at Stopped stays as it is), and
// the window has the keyboard again once the last box has closed, if the page has it.
void WebMainWindow::RunModal(const std::function<void()>& run) {
  auto outer = modalAnswer_;
  if (openModals_++ == 0 && active_ && app_) {
    active_ = false;
    HandleFocusLoss(*app_);
  }
  run();
  if (--openModals_ == 0) {
    active_ = page::PageHasFocus();
  }
  modalAnswer_ = std::move(outer);
}

void WebMainWindow::EnableMenuItem(int commandId, bool enabled) {
  page::EnableMenuItem(commandId, enabled);
}

void WebMainWindow::CheckMenuItem(int commandId, bool checked) {
  page::CheckMenuItem(commandId, checked);
}

// The score pane is told its text on every tick: in English it goes as it is, plain ASCII.
// A text the pane shows already is not handed to the page again.
void WebMainWindow::SetPaneText(Pane pane, std::string_view text) {
  const std::size_t index = pane == Pane::Score ? 1 : 0;
  if (paneShown_[index] && paneTexts_[index] == text) {
    return;
  }
  paneTexts_[index].assign(text);
  paneShown_[index] = true;
  ShowPaneText(pane);
}

void WebMainWindow::ShowPaneText(Pane pane) {
  const std::string& text = paneTexts_[pane == Pane::Score ? 1 : 0];
  page::SetPaneText(pane == Pane::Score ? 1 : 0, shown_(text));
}

void WebMainWindow::PostCommand(int commandId) {
  postedCommands_.push_back(commandId);
}

void WebMainWindow::SendCommand(int commandId) {
  if (alive_ && app_) {
    HandleCommand(*app_, commandId);
  }
}

void WebMainWindow::DestroyMainWindow() {
  if (!alive_) {
    return;
  }
  if (app_) {
    HandleDestroy(*app_);
  }
  if (destroyed_) {
    destroyed_();
  }
  // Nothing reaches the handlers any more: commands still queued are dropped.
  alive_ = false;
  timerRunning_ = false;
  postedCommands_.clear();
  page::ShowClosed();
}

}  // namespace dravik

// The page's timer, at each tick due while the loop waits: the time to the next one, or a
// negative time once the loop must resume.
extern "C" EMSCRIPTEN_KEEPALIVE double dravik_tick_in_wait() {
  return dravik::tickingInWait != nullptr ? dravik::tickingInWait->TickInWait() : -1;
}
