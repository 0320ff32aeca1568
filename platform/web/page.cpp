/*
 * Joins the C++ program to the page's JavaScript. Each function in dravik::page flattens its
 * arguments to numbers, pointers and lengths, calls the matching stub at the top, and turns the
 * answer back into C++ types. Bytes come back in a malloc buffer that TakeBuffer copies and frees,
 * and lists come as one text that Split cuts up. Two stubs, the wait and the start of a storage
 * change, suspend the program until the page is done, so page code can run and state can change
 * meanwhile. The rest return at once. What must last between calls is held by the page, not here.
 */
#include "platform/web/page.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>

// Each call is one line of JavaScript into DravikPage, the page's glue (site/page.js).
// Texts are handed over as a pointer and a length into the program's memory.

// clang-format off
EM_JS(int, dravik_take_event, (int* out), {
  return DravikPage.takeEvent(out);
});
EM_JS(int, dravik_page_has_focus, (), {
  return !document.hidden && document.hasFocus() ? 1 : 0;
});
// While ticks can run in the wait, the page's timer runs each one itself, through the program's
// dravik_tick_in_wait, and the program resumes only for the page's next event or for a tick
// that cannot run so: it does not unwind and rewind its stack twenty times a second.
EM_ASYNC_JS(void, dravik_wait, (double milliseconds, int ticksInWait), {
  await DravikPage.wait(milliseconds);
  while (ticksInWait && !DravikPage.eventsQueued()) {
    // The answer is the milliseconds until the next tick is due, or a negative number when the
    // program itself must resume to run it.
    const next = Module._dravik_tick_in_wait();
    if (next < 0) return;
    // The loop looks at the event queue again after this wait, so an event that came in meanwhile
    // goes to the program before another tick runs.
    await DravikPage.wait(next);
  }
});
EM_JS(char*, dravik_browser_languages, (), {
  return DravikPage.bytesForProgram(new TextEncoder().encode(
      (navigator.languages || [navigator.language || ""]).join(String.fromCharCode(10))));
});
// An address without lang and one with an empty lang both give an empty text, which the caller
// reads as no language asked for.
EM_JS(char*, dravik_address_language, (), {
  return DravikPage.bytesForProgram(new TextEncoder().encode(
      new URLSearchParams(location.search).get("lang") || ""));
});
// Code 30 is the '\x1e' at which PageTexts splits, so a text may hold newlines of its own without
// being cut in two.
EM_JS(char*, dravik_page_texts, (), {
  return DravikPage.bytesForProgram(
      new TextEncoder().encode(DravikPage.pageTexts().join(String.fromCharCode(30))));
});
// The JSON is parsed here and the page gets an object, while buildMenuBar below gets its JSON
// still as text.
EM_JS(void, dravik_set_language, (const char* json, int length), {
  DravikPage.setLanguage(JSON.parse(DravikPage.text(json, length)));
});
EM_JS(void, dravik_build_menu_bar, (const char* json, int length), {
  DravikPage.buildMenuBar(DravikPage.text(json, length));
});
EM_JS(void, dravik_enable_menu_item, (int id, int enabled), {
  DravikPage.enableMenuItem(id, enabled !== 0);
});
EM_JS(void, dravik_check_menu_item, (int id, int checked), {
  DravikPage.checkMenuItem(id, checked !== 0);
});
EM_JS(void, dravik_set_pane_text, (int pane, const char* text, int length), {
  DravikPage.setPaneText(pane, DravikPage.text(text, length));
});
EM_JS(void, dravik_show_zoom, (int zoom), {
  DravikPage.showZoom(zoom);
});
EM_JS(void, dravik_show_vibration_option, (int on), {
  DravikPage.showVibrationOption(on !== 0);
});
EM_JS(void, dravik_tell_crash, (), {
  DravikPage.vibrateAtCrash();
});
// The page gets a view of the program's own memory, not a copy, so it holds these pixels only
// until the program draws again or its memory grows. The whole picture is passed, four bytes a
// pixel (320 by 200 is 256000 bytes), and the last four numbers tell which part of it changed.
EM_JS(void, dravik_present, (const unsigned char* rgba, int width, int height, int x, int y,
                            int changedWidth, int changedHeight), {
  DravikPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y,
                     changedWidth, changedHeight);
});
EM_JS(int, dravik_open_dialog, (const char* json, int length), {
  return DravikPage.openDialog(JSON.parse(DravikPage.text(json, length)));
});
EM_JS(int, dravik_open_message_box, (const char* text, int textLength, const char* caption,
                                      int captionLength, const char* icon, int iconLength,
                                      int yesNo), {
  return DravikPage.openMessageBox(DravikPage.text(text, textLength),
                                   DravikPage.text(caption, captionLength),
                                   UTF8ToString(icon, iconLength), yesNo !== 0);
});
EM_JS(void, dravik_focus_dialog, (int modal), {
  DravikPage.focusDialog(modal);
});
EM_JS(void, dravik_close_modal, (int modal), {
  DravikPage.closeModal(modal);
});
// This call and its reading partner convert through the page's own text and encode, while the
// Unicode pair below uses UTF-8. Both pairs reach the same item, so the choice depends on how the
// caller's bytes are encoded.
EM_JS(void, dravik_set_item_text, (int modal, int id, const char* text, int length), {
  DravikPage.setItemText(modal, id, DravikPage.text(text, length));
});
EM_JS(char*, dravik_get_item_text, (int modal, int id), {
  return DravikPage.bytesForProgram(DravikPage.encode(DravikPage.getItemText(modal, id)));
});
EM_JS(void, dravik_set_item_unicode_text, (int modal, int id, const char* text, int length), {
  DravikPage.setItemText(modal, id, UTF8ToString(text, length));
});
EM_JS(char*, dravik_get_item_unicode_text, (int modal, int id), {
  return DravikPage.bytesForProgram(new TextEncoder().encode(DravikPage.getItemText(modal, id)));
});
// Unlike the view in dravik_present, slice makes a copy, so the caller may free or reuse its
// pixels as soon as this returns.
EM_JS(void, dravik_set_item_picture, (int modal, int id, const unsigned char* rgba, int width,
                                      int height), {
  DravikPage.setItemPicture(modal, id, HEAPU8.slice(rgba, rgba + width * height * 4), width,
                            height);
});
EM_JS(void, dravik_label_item_picture, (int modal, int id, const char* json, int length), {
  DravikPage.labelItemPicture(modal, id, JSON.parse(DravikPage.text(json, length)));
});
EM_JS(void, dravik_enable_item, (int modal, int id, int enabled), {
  DravikPage.enableItem(modal, id, enabled !== 0);
});
EM_JS(void, dravik_resize_item, (int modal, int id, int width, int height), {
  DravikPage.resizeItem(modal, id, width, height);
});
EM_JS(void, dravik_play_wave, (const char* name, int length), {
  DravikPage.sound.playWave(UTF8ToString(name, length));
});
EM_JS(void, dravik_music, (const char* verb, int length), {
  DravikPage.sound.music(UTF8ToString(verb, length));
});
// The program is suspended until the page's promise settles, and other handlers of the page may
// run before it resumes.
EM_ASYNC_JS(void, dravik_begin_storage_change, (), {
  await DravikPage.storage.beginChange();
});
EM_JS(void, dravik_end_storage_change, (), {
  DravikPage.storage.endChange();
});
EM_JS(int, dravik_other_tabs_may_run, (), {
  return DravikPage.storage.otherTabsMayRun ? 1 : 0;
});
EM_JS(int, dravik_storage_change_locked, (), {
  return DravikPage.storage.locked ? 1 : 0;
});
EM_JS(int, dravik_storage_waits, (), {
  return DravikPage.storage.waiting ? 1 : 0;
});
EM_JS(int, dravik_storage_kept, (), {
  return DravikPage.storage.kept ? 1 : 0;
});
EM_JS(char*, dravik_take_watch_link, (int* kind), {
  return DravikPage.takeWatchLink(kind);
});
EM_JS(char*, dravik_opened_file_name, (), {
  return DravikPage.openedFileName();
});
EM_JS(char*, dravik_take_opened_file, (int* kind), {
  return DravikPage.takeOpenedFile(kind);
});
EM_JS(void, dravik_show_verdict, (const char* text, int length), {
  DravikPage.showVerdict(DravikPage.text(text, length));
});
EM_JS(void, dravik_forget_watch_link, (), {
  DravikPage.forgetWatchLink();
});
EM_JS(void, dravik_hide_verdict, (), {
  DravikPage.hideVerdict();
});
EM_JS(int, dravik_bench_ticks, (), {
  return DravikPage.benchTicks();
});
EM_JS(void, dravik_bench_result, (double median, double mean), {
  DravikPage.benchResult(median, mean);
});
EM_JS(void, dravik_show_closed, (), {
  DravikPage.showClosed();
});
EM_JS(void, dravik_say, (const char* key, int keyLength, const char* text, int length), {
  DravikPage.sayShown(DravikPage.text(key, keyLength), DravikPage.text(text, length));
});
// clang-format on

namespace dravik::page {
namespace {

// The stubs take lengths as int, so a text must stay under 2 GiB. As the length goes along, a view
// need not end in a zero byte.
int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

// A buffer the page filled with malloc, as a string; the page sends a length first.
std::string TakeBuffer(char* buffer) {
  // Null stands for nothing to hand over: the result is empty and there is nothing to free.
  if (buffer == nullptr) {
    return {};
  }
  // Read as unsigned, since a signed byte of 128 or more would turn negative when widened and
  // spoil the higher bits of the size.
  const auto* length = reinterpret_cast<const unsigned char*>(buffer);
  // The lowest byte comes first: 44, 1, 0, 0 is 44 + 256 = 300 bytes. The size does not count
  // these four bytes.
  const std::size_t size =
      static_cast<std::size_t>(length[0]) | static_cast<std::size_t>(length[1]) << 8 |
      static_cast<std::size_t>(length[2]) << 16 | static_cast<std::size_t>(length[3]) << 24;
  // Built from the size and not up to a zero byte, so binary content with zeros in it arrives
  // whole.
  std::string bytes(buffer + 4, size);
  std::free(buffer);
  return bytes;
}

// An empty text gives no parts. An empty part between two separators is kept, but one after the
// last separator is not: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Split(std::string_view whole, char separator) {
  std::vector<std::string> parts;
  while (!whole.empty()) {
    // When no separator is left, find returns npos, the largest size, and min turns that into the
    // end of the text.
    const std::size_t end = std::min(whole.find(separator), whole.size());
    parts.emplace_back(whole.substr(0, end));
    // Skips the separator too. For a last part "fr", end is 2 and end + 1 is 3, past the text, so
    // it is held to 2; removing more than there is would be undefined.
    whole.remove_prefix(std::min(end + 1, whole.size()));
  }
  return parts;
}

}  // namespace

std::vector<std::string> BrowserLanguages() {
  return Split(TakeBuffer(dravik_browser_languages()), '\n');
}

std::string AddressLanguage() {
  return TakeBuffer(dravik_address_language());
}

std::vector<std::string> PageTexts() {
  return Split(TakeBuffer(dravik_page_texts()), '\x1e');
}

void SetLanguage(std::string_view languageJson) {
  dravik_set_language(languageJson.data(), Length(languageJson));
}

// The kind is cast without a check, so the page and EventKind must number the events alike.
Event TakeEvent() {
  // Starts at zero, so a value the page does not fill in for an event reads as 0.
  int out[3] = {};
  const int kind = dravik_take_event(out);
  return Event{static_cast<EventKind>(kind), out[0], out[1]};
}

bool PageHasFocus() {
  return dravik_page_has_focus() != 0;
}

// A tick run during this wait finds the program's stack unwound, so it must not itself call
// anything that waits: two suspensions cannot overlap.
void Wait(double milliseconds, bool ticksInWait) {
  dravik_wait(milliseconds, ticksInWait ? 1 : 0);
}

// Milliseconds with a fraction, for measuring spans between two calls; it is not the time of day.
double Now() {
  return emscripten_get_now();
}

void BuildMenuBar(std::string_view menuJson) {
  dravik_build_menu_bar(menuJson.data(), Length(menuJson));
}

void EnableMenuItem(int commandId, bool enabled) {
  dravik_enable_menu_item(commandId, enabled ? 1 : 0);
}

void CheckMenuItem(int commandId, bool checked) {
  dravik_check_menu_item(commandId, checked ? 1 : 0);
}

void SetPaneText(int pane, std::string_view text) {
  dravik_set_pane_text(pane, text.data(), Length(text));
}

void ShowZoom(int zoom) {
  dravik_show_zoom(zoom);
}

void ShowVibrationOption(bool on) {
  dravik_show_vibration_option(on ? 1 : 0);
}

void TellCrash() {
  dravik_tell_crash();
}

void Present(const std::uint8_t* rgba, int width, int height, const ChangedRect& changed) {
  dravik_present(rgba, width, height, changed.x, changed.y, changed.width, changed.height);
}

// Returns without waiting for the player. The number it gives is what the item calls, FocusDialog
// and CloseModal take as modal.
int OpenDialog(std::string_view dialogJson) {
  return dravik_open_dialog(dialogJson.data(), Length(dialogJson));
}

int OpenMessageBox(std::string_view text, std::string_view caption, std::string_view icon,
                   bool yesNo) {
  return dravik_open_message_box(text.data(), Length(text), caption.data(), Length(caption),
                                 icon.data(), Length(icon), yesNo ? 1 : 0);
}

void FocusDialog(int modal) {
  dravik_focus_dialog(modal);
}

void CloseModal(int modal) {
  dravik_close_modal(modal);
}

void SetItemText(int modal, int itemId, std::string_view text) {
  dravik_set_item_text(modal, itemId, text.data(), Length(text));
}

std::string GetItemText(int modal, int itemId) {
  return TakeBuffer(dravik_get_item_text(modal, itemId));
}

void SetItemUnicodeText(int modal, int itemId, std::string_view utf8) {
  dravik_set_item_unicode_text(modal, itemId, utf8.data(), Length(utf8));
}

std::string GetItemUnicodeText(int modal, int itemId) {
  return TakeBuffer(dravik_get_item_unicode_text(modal, itemId));
}

void SetItemPicture(int modal, int itemId, const std::uint8_t* rgba, int width, int height) {
  dravik_set_item_picture(modal, itemId, rgba, width, height);
}

void LabelItemPicture(int modal, int itemId, std::string_view labelsJson) {
  dravik_label_item_picture(modal, itemId, labelsJson.data(), Length(labelsJson));
}

void EnableItem(int modal, int itemId, bool enabled) {
  dravik_enable_item(modal, itemId, enabled ? 1 : 0);
}

void ResizeItem(int modal, int itemId, int width, int height) {
  dravik_resize_item(modal, itemId, width, height);
}

void PlayWave(std::string_view fileName) {
  dravik_play_wave(fileName.data(), Length(fileName));
}

void Music(std::string_view verb) {
  dravik_music(verb.data(), Length(verb));
}

void BeginStorageChange() {
  dravik_begin_storage_change();
}

void EndStorageChange() {
  dravik_end_storage_change();
}

bool OtherTabsMayRun() {
  return dravik_other_tabs_may_run() != 0;
}

// To be asked after BeginStorageChange, whose return alone does not prove that the lock is held:
// KeptSettings writes only when this is true.
bool StorageChangeLocked() {
  return dravik_storage_change_locked() != 0;
}

bool StorageWaitsForAnotherTab() {
  return dravik_storage_waits() != 0;
}

bool StorageKept() {
  return dravik_storage_kept() != 0;
}

std::optional<WatchLink> TakeWatchLink() {
  int kind = 0;
  // The buffer is taken before kind is looked at: the call is what sets kind, and this way the
  // buffer is freed on every path.
  std::string bytes = TakeBuffer(dravik_take_watch_link(&kind));
  if (kind == 0) {
    return std::nullopt;
  }
  // Kind 1 means the bytes are the link's content; another kind that is not 0 means they are a
  // text telling what was wrong, and bytes then stays as it was made.
  WatchLink link;
  (kind == 1 ? link.bytes : link.problem) = std::move(bytes);
  return link;
}

void ForgetWatchLink() {
  dravik_forget_watch_link();
}

std::optional<OpenedFile> TakeOpenedFile() {
  OpenedFile file;
  // The name has a call of its own, made before the one that takes the file, after which the page
  // need no longer hold it. If there turns out to be no file, the name is dropped with the result.
  file.name = TakeBuffer(dravik_opened_file_name());
  int kind = 0;
  std::string bytes = TakeBuffer(dravik_take_opened_file(&kind));
  if (kind == 0) {
    return std::nullopt;
  }
  (kind == 1 ? file.bytes : file.problem) = std::move(bytes);
  return file;
}

void ShowVerdict(std::string_view text) {
  dravik_show_verdict(text.data(), Length(text));
}

void HideVerdict() {
  dravik_hide_verdict();
}

// The main program runs the bench only for a number above 0.
int BenchTicks() {
  return dravik_bench_ticks();
}

void BenchResult(double medianMicroseconds, double meanMicroseconds) {
  dravik_bench_result(medianMicroseconds, meanMicroseconds);
}

void ShowClosed() {
  dravik_show_closed();
}

void Say(std::string_view key, std::string_view text) {
  dravik_say(key.data(), Length(key), text.data(), Length(text));
}

}  // namespace dravik::page
