#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/rgba_pixels.h"

// The calls into the page (site/page.js) and what the page hands back. Texts go to the page as
// UTF-8, in the language shown (see web_texts.h); what the page hands back (a typed name, a
// link's problem) comes as the program's own bytes (Windows-1252), as the program keeps them.
namespace dravik::page {

// What the page has queued for the program since it last looked.
enum class EventKind : int {
  None = 0,
  Key = 1,        // a: virtual key, b: 1 pressed, 0 released
  Char = 2,       // a: the character's byte
  Command = 3,    // a: a menu item's command
  FocusLoss = 4,  // the tab was hidden or the page lost the focus
  FocusGain = 5,
  ModalAnswer = 6,       // a: the box or dialog, b: the command or answer
  Zoom = 7,              // a: the zoom the player chose
  Leaving = 8,           // the tab was hidden or is being left: what is not kept yet, now
  Vibration = 9,         // a: 1 the player turned the vibration at a crash on, 0 off
  WatchFile = 10,        // a recording was opened from a file: TakeOpenedFile gives it
  StoredElsewhere = 11,  // another tab of the page stored a change of the settings folder
  Language = 12,         // a: the item of the Language menu chosen (0: the system's language)
};

struct Event {
  EventKind kind = EventKind::None;
  int a = 0;
  int b = 0;
};

Event TakeEvent();
// Whether the page has the keyboard: its tab is shown and has the focus.
bool PageHasFocus();
// Sleeps until the page queues an event or the time has passed; negative: no time limit.
// With ticksInWait, each time the time has passed without an event the page calls
// dravik_tick_in_wait (see web_main_window.h), and waits again for as long as it returns,
// until it returns a negative time.
void Wait(double milliseconds, bool ticksInWait = false);
double Now();

// The languages the browser asks for, as navigator.languages lists them; and the one the
// page's address asks for (?lang=xx), empty when it asks for none.
std::vector<std::string> BrowserLanguages();
std::string AddressLanguage();
// The page's own texts, each "context\x04english", for the program to look up.
std::vector<std::string> PageTexts();
// The language shown (see LanguageJson): the page's own texts, <html lang dir>, the Language
// menu. Told before the menu bar is built, and again at each change.
void SetLanguage(std::string_view languageJson);

void BuildMenuBar(std::string_view menuJson);
void EnableMenuItem(int commandId, bool enabled);
void CheckMenuItem(int commandId, bool checked);
void SetPaneText(int pane, std::string_view text);
void ShowZoom(int zoom);
// The Options item for a short vibration at a crash, shown where the phone has one.
void ShowVibrationOption(bool on);
// A crash: the phone vibrates if the player chose it.
void TellCrash();

// Draws the 320 x 320 picture, given as RGBA bytes, of which only the changed rectangle
// differs from the picture drawn before.
void Present(const std::uint8_t* rgba, int width, int height, const ChangedRect& changed);

// Opens a modal over the page and returns its number; every answer names it.
int OpenDialog(std::string_view dialogJson);
int OpenMessageBox(std::string_view text, std::string_view caption, std::string_view icon,
                   bool yesNo);
// Once the dialog is set up: its first control that takes the focus has it.
void FocusDialog(int modal);
void CloseModal(int modal);
void SetItemText(int modal, int itemId, std::string_view text);
std::string GetItemText(int modal, int itemId);
// A player's name, in UTF-8 both ways.
void SetItemUnicodeText(int modal, int itemId, std::string_view utf8);
std::string GetItemUnicodeText(int modal, int itemId);
void SetItemPicture(int modal, int itemId, const std::uint8_t* rgba, int width, int height);
// Writes labels (KeyLabelsJson) over the picture the item shows.
void LabelItemPicture(int modal, int itemId, std::string_view labelsJson);
void EnableItem(int modal, int itemId, bool enabled);
void ResizeItem(int modal, int itemId, int width, int height);

void PlayWave(std::string_view fileName);
// The music: load, play on, back to the start, pause, let go.
void Music(std::string_view verb);

// A change of the settings folder, under the lock that every tab of the page shares: Begin
// waits for it and takes in what other tabs stored meanwhile; End stores what this tab
// changed, in the background.
void BeginStorageChange();
void EndStorageChange();
// Whether another tab of the page may be running, as known at the last Begin.
bool OtherTabsMayRun();
// Whether the change under way holds the tabs' lock: another tab that held it past patience
// (frozen or stopped in a change) leaves this one without it, and what this tab changes then
// is not stored until that tab is done.
bool StorageChangeLocked();
// Whether this tab waits for such a tab (and tells the program, by StoredElsewhere, when it
// is done).
bool StorageWaitsForAnotherTab();
bool StorageKept();
// The game that a link (#watch=...) brought, as the bytes of its .dvr file, or a line on why
// it cannot be watched; nothing when the page came without one.
struct WatchLink {
  std::string bytes;
  std::string problem;
};
std::optional<WatchLink> TakeWatchLink();
// The link leaves the page's address (a reload then brings no game).
void ForgetWatchLink();
// The recording the player opened from a file (EventKind::WatchFile): its name and bytes, or
// a line on why it cannot be watched, both UTF-8; nothing when none waits.
struct OpenedFile {
  std::string name;
  std::string bytes;
  std::string problem;
};
std::optional<OpenedFile> TakeOpenedFile();
void ShowVerdict(std::string_view text);
void HideVerdict();
// The page's benchmark (bench/web): the ticks asked for by ?bench=N (0: none), and the
// median and mean time of one timer handler, in microseconds.
int BenchTicks();
void BenchResult(double medianMicroseconds, double meanMicroseconds);
void ShowClosed();
// A line below the game's window, kept under its key: said again under the same key (in
// another language), it takes the place of the line said before.
void Say(std::string_view key, std::string_view text);

}  // namespace dravik::page
