#include "platform/win32/win32_audio.h"

#include <fstream>
#include <iterator>

#include "platform/win32/win32_text.h"

namespace dravik {

namespace {
// 16 MiB; a larger file is treated like a missing one.
constexpr std::size_t kMostWaveBytes = 16u << 20;
constexpr std::string_view kOpen = "open ";
}  // namespace

std::filesystem::path ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A path that does not fit returns the buffer's full size, so only a smaller count means it is
    // whole; otherwise the buffer doubles, from 260 to 520 and so on. A failure returns 0 and ends
    // with an empty path.
    const DWORD got = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got < path.size()) {
      path.resize(got);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
}

Win32Audio::Win32Audio(std::filesystem::path folder) : folder_(std::move(folder)) {}

Win32Audio::~Win32Audio() {
  // Nothing may read the kept waves once they are gone.
  ::PlaySoundW(nullptr, nullptr, 0);
  ::mciSendStringW(L"close all", nullptr, 0, nullptr);
}

const std::vector<char>* Win32Audio::Wave(std::string_view fileName) {
  if (const auto found = waves_.find(fileName); found != waves_.end()) {
    return found->second.empty() ? nullptr : &found->second;
  }
  std::vector<char> bytes;
  std::ifstream in(folder_ / WideFromProgramText(fileName), std::ios::binary);
  if (in) {
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() > kMostWaveBytes) {
      bytes.clear();
    }
  }
  // A file that cannot be had is remembered as missing, not looked for at every cue.
  const auto kept = waves_.emplace(std::string(fileName), std::move(bytes)).first;
  return kept->second.empty() ? nullptr : &kept->second;
}

void Win32Audio::PlayWave(std::string_view fileName) {
  if (const std::vector<char>* wave = Wave(fileName)) {
    ::PlaySoundW(reinterpret_cast<LPCWSTR>(wave->data()), nullptr,
                 SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
  } else {
    ::PlaySoundW(L"SystemDefault", nullptr, SND_ALIAS | SND_ASYNC);
  }
}

std::string_view Win32Audio::BareNameOpened(std::string_view command) {
  if (!command.starts_with(kOpen)) {
    return {};
  }
  const std::string_view rest = command.substr(kOpen.size());
  const std::string_view file = rest.substr(0, rest.find(' '));
  return file.find_first_of("\\/:\"") == std::string_view::npos ? file : std::string_view();
}

// The piece is opened by its bare name from within the program's folder: a sequencer may
// open its file through the ANSI code page (wine's does, even from the wide call), which has
// no letters for most names of a user's folder, while a bare name needs none of them.
int Win32Audio::SendMusicCommand(std::string_view command) {
  const std::wstring wide = WideFromProgramText(command);
  if (BareNameOpened(command).empty()) {
    return static_cast<int>(::mciSendStringW(wide.c_str(), nullptr, 0, nullptr));
  }
  std::error_code failed;
  const std::filesystem::path was = std::filesystem::current_path(failed);
  std::filesystem::current_path(folder_, failed);
  if (failed) {
    return MCIERR_FILE_NOT_FOUND;
  }
  const MCIERROR result = ::mciSendStringW(wide.c_str(), nullptr, 0, nullptr);
  std::filesystem::current_path(was, failed);
  return static_cast<int>(result);
}

}  // namespace dravik
