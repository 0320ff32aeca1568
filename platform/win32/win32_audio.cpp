/*
 * Plays cues from wave files held in memory and passes music commands to MCI. PlayWave takes its
 * bytes from Wave, which reads a file at its first use and answers from the map after that.
 * SendMusicCommand lets CommandAsSent complete a bare file name first.
 */
#include "platform/win32/win32_audio.h"

#include <fstream>
#include <iterator>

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
  ::mciSendStringA("close all", nullptr, 0, nullptr);
}

const std::vector<char>* Win32Audio::Wave(std::string_view fileName) {
  if (const auto found = waves_.find(fileName); found != waves_.end()) {
    return found->second.empty() ? nullptr : &found->second;
  }
  std::vector<char> bytes;
  std::ifstream in(folder_ / std::filesystem::path(std::string(fileName)), std::ios::binary);
  if (in) {
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() > kMostWaveBytes) {
      bytes.clear();
    }
  }
  // A file that cannot be had is remembered as missing, not looked for at every cue.
  const auto kept = waves_.emplace(std::string(fileName), std::move(bytes)).first;
  // Adding to a map moves none of its other entries, so this pointer stays good while the cue
  // sounds.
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

std::string Win32Audio::CommandAsSent(std::string_view command) const {
  if (!command.starts_with(kOpen)) {
    return std::string(command);
  }
  const std::string_view rest = command.substr(kOpen.size());
  const std::string_view file = rest.substr(0, rest.find(' '));
  // A name with a path, a drive or a quote goes out unchanged. A bare one is quoted, as the folder
  // may contain spaces: open a.mid alias m becomes open "folder\a.mid" alias m.
  if (file.empty() || file.find_first_of("\\/:\"") != std::string_view::npos) {
    return std::string(command);
  }
  const std::string beside = (folder_ / std::filesystem::path(std::string(file))).string();
  return std::string(kOpen) + "\"" + beside + "\"" + std::string(rest.substr(file.size()));
}

// The result is MCI's error code, 0 for success.
int Win32Audio::SendMusicCommand(std::string_view command) {
  return static_cast<int>(::mciSendStringA(CommandAsSent(command).c_str(), nullptr, 0, nullptr));
}

}  // namespace dravik
