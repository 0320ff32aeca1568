// Plays dravik.exe as a player would, through Windows' own input: starts it, leaves the first
// game alone until the ship is hit, types a name into the high-score entry, closes the table,
// starts a second game and sees it paused when another window takes the focus, opens a box
// from within How to Play and sees the box owned by the dialog, goes to full screen and back
// with Alt+Enter, and leaves with F4 and Yes. Every
// step waits for the window it needs, so that a slow wine only makes the run longer. With --shot it
// also keeps a picture of the window in play (a BMP).
//
//   window_driver DRAVIK_EXE NAME VERDICT_FILE [--shot FILE]
//
// Writes "ok" to VERDICT_FILE when every step was seen through and the program ended by itself,
// else the step that failed (wine's desktop does not hand on the exit status).

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

DWORD process_id = 0;

struct Found {
  std::wstring title;
  HWND window = nullptr;
};

BOOL CALLBACK Collect(HWND window, LPARAM list) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner == process_id && ::IsWindowVisible(window)) {
    wchar_t title[256] = {};
    ::GetWindowTextW(window, title, 256);
    reinterpret_cast<std::vector<Found>*>(list)->push_back({title, window});
  }
  return TRUE;
}

// The program's visible top-level window with this title, waiting up to `patience`.
HWND WaitForWindow(const std::wstring& title, std::chrono::seconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < until) {
    std::vector<Found> windows;
    ::EnumWindows(&Collect, reinterpret_cast<LPARAM>(&windows));
    for (const Found& found : windows) {
      if (found.title == title) {
        return found.window;
      }
    }
    std::this_thread::sleep_for(100ms);
  }
  std::fwprintf(stderr, L"window_driver: no window \"%ls\"\n", title.c_str());
  return nullptr;
}

BOOL CALLBACK FindPaneText(HWND child, LPARAM wanted) {
  wchar_t text[64] = {};
  ::GetWindowTextW(child, text, 64);
  auto* search = reinterpret_cast<std::pair<const wchar_t*, bool>*>(wanted);
  if (std::wstring(text) == search->first) {
    search->second = true;
    return FALSE;
  }
  return TRUE;
}

// Whether a pane of the main window shows this text, waiting up to `patience`.
bool WaitForPane(HWND main, const wchar_t* text, std::chrono::seconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < until) {
    std::pair<const wchar_t*, bool> search{text, false};
    ::EnumChildWindows(main, &FindPaneText, reinterpret_cast<LPARAM>(&search));
    if (search.second) {
      return true;
    }
    std::this_thread::sleep_for(100ms);
  }
  std::fwprintf(stderr, L"window_driver: no pane \"%ls\"\n", text);
  return false;
}

// Lets the driver's own window take its messages (and with them the focus).
void PumpFor(std::chrono::milliseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < until) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&message);
    }
    std::this_thread::sleep_for(20ms);
  }
}

void Send(std::vector<INPUT> inputs) {
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  std::this_thread::sleep_for(200ms);
}

INPUT Key(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void Press(HWND window, WORD virtualKey) {
  ::SetForegroundWindow(window);
  Send({Key(virtualKey, false), Key(virtualKey, true)});
}

void Type(HWND window, const std::wstring& text) {
  ::SetForegroundWindow(window);
  for (wchar_t c : text) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = c;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    Send({down, up});
  }
}

// The window as it stands on the screen, as a 24-bit BMP.
bool KeepPicture(HWND window, const std::wstring& file) {
  RECT area{};
  ::GetWindowRect(window, &area);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP picture = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(memory, picture);
  ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ::GdiFlush();
  const DWORD rowBytes = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4d42;
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + imageBytes;
  std::ofstream out(std::filesystem::path(file), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), imageBytes);
  ::SelectObject(memory, old);
  ::DeleteObject(picture);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return static_cast<bool>(out);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4 && !(argc == 6 && std::wstring(argv[4]) == L"--shot")) {
    std::fwprintf(stderr, L"usage: window_driver DRAVIK_EXE NAME VERDICT_FILE [--shot FILE]\n");
    return 2;
  }
  const std::filesystem::path verdictFile(argv[3]);
  const auto verdict = [&](const std::wstring& text) {
    std::ofstream(verdictFile, std::ios::binary) << std::filesystem::path(text).string() << '\n';
  };
  verdict(L"unfinished");
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
    std::fwprintf(stderr, L"window_driver: cannot start %ls\n", argv[1]);
    return 1;
  }
  process_id = started.dwProcessId;
  const auto fail = [&](const wchar_t* step) {
    std::fwprintf(stderr, L"window_driver: %ls\n", step);
    verdict(step);
    ::TerminateProcess(started.hProcess, 1);
    return 1;
  };

  HWND main = WaitForWindow(L"DRAVIK", 60s);
  if (main == nullptr) {
    return fail(L"the main window did not show");
  }
  std::this_thread::sleep_for(1s);
  // A new game, then nothing: the ship flies on until a rock hits it.
  Press(main, 'N');
  if (HWND question = WaitForWindow(L"New game?", 10s)) {
    Press(question, 'Y');
  }
  if (argc == 6) {
    std::this_thread::sleep_for(3s);
    KeepPicture(main, argv[5]);
  }
  HWND entry = WaitForWindow(L"High Score!", 90s);
  if (entry == nullptr) {
    return fail(L"the idle game never asked for a name");
  }
  Type(entry, argv[2]);
  Press(entry, VK_RETURN);
  HWND table = WaitForWindow(L"High Scores", 30s);
  if (table == nullptr) {
    return fail(L"the table did not show");
  }
  Press(table, VK_RETURN);
  std::this_thread::sleep_for(500ms);

  // A second game, paused as soon as another window is active.
  Press(main, 'N');
  if (HWND question = WaitForWindow(L"New game?", 10s)) {
    Press(question, 'Y');
  }
  if (!WaitForPane(main, L"Playing", 10s)) {
    return fail(L"the second game did not start");
  }
  HWND other = ::CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 600, 400, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ::SetForegroundWindow(other);
  PumpFor(500ms);
  const bool paused = WaitForPane(main, L"Game Paused", 10s);
  ::DestroyWindow(other);
  if (!paused) {
    return fail(L"the game went on while another window was active");
  }

  // A box opened from a dialog is the dialog's: closing it leaves the main window disabled
  // under the dialog still open.
  Press(main, VK_OEM_2);  // '/', How to Play
  HWND help = WaitForWindow(L"How to Play.", 10s);
  if (help == nullptr) {
    return fail(L"How to Play did not open");
  }
  constexpr int kPictureKey = 1001;
  ::PostMessageW(::GetDlgItem(help, kPictureKey), BM_CLICK, 0, 0);
  HWND note = WaitForWindow(L"The Key", 10s);
  if (note == nullptr || ::GetWindow(note, GW_OWNER) != help) {
    return fail(L"the picture's note is not owned by How to Play");
  }
  Press(note, VK_RETURN);
  std::this_thread::sleep_for(500ms);
  if (!::IsWindow(help) || ::IsWindowEnabled(main)) {
    return fail(L"closing the note enabled the main window under How to Play");
  }
  Press(help, VK_ESCAPE);
  std::this_thread::sleep_for(500ms);
  if (::IsWindow(help) || !::IsWindowEnabled(main)) {
    return fail(L"closing How to Play did not give the main window back");
  }
  // Alt+Enter from the keyboard: full screen, and back to the window as it was.
  RECT windowed{};
  ::GetWindowRect(main, &windowed);
  const auto altEnter = [&] {
    ::SetForegroundWindow(main);
    Send({Key(VK_MENU, false), Key(VK_RETURN, false), Key(VK_RETURN, true), Key(VK_MENU, true)});
    std::this_thread::sleep_for(500ms);
  };
  altEnter();
  RECT shown{};
  ::GetWindowRect(main, &shown);
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  ::GetMonitorInfoW(::MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &screen);
  if (!::EqualRect(&shown, &screen.rcMonitor)) {
    return fail(L"Alt+Enter did not show the game in full screen");
  }
  altEnter();
  ::GetWindowRect(main, &shown);
  if (!::EqualRect(&shown, &windowed)) {
    return fail(L"Alt+Enter again did not bring the window back as it was");
  }
  Press(main, VK_F4);
  // F4 asks on its press and on its release: Yes to whatever is asked, until the end.
  for (int asked = 0; asked < 4; ++asked) {
    if (::WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0) {
      break;
    }
    HWND question = WaitForWindow(L"Do you really want to leave?", 10s);
    if (question == nullptr) {
      break;
    }
    Press(question, 'Y');
  }
  if (::WaitForSingleObject(started.hProcess, 20000) != WAIT_OBJECT_0) {
    return fail(L"the program did not end after F4 and Yes");
  }
  DWORD status = 1;
  ::GetExitCodeProcess(started.hProcess, &status);
  verdict(status == 0 ? L"ok" : L"the program ended with status " + std::to_wstring(status));
  return static_cast<int>(status);
}
