#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/windows_api.h"
#include "ports/audio_port.h"

namespace dravik {

// The cues with PlaySound from memory, asynchronously (a new cue cuts off the one sounding),
// and the music through the MCI sequencer: the program's music commands are MCI command
// strings already. The wave files and the piece are looked for beside the program, whatever
// letters its folder's name holds.
class Win32Audio final : public AudioPort {
 public:
  explicit Win32Audio(std::filesystem::path folder);
  Win32Audio(const Win32Audio&) = delete;
  Win32Audio& operator=(const Win32Audio&) = delete;
  ~Win32Audio() override;

  void PlayWave(std::string_view fileName) override;
  int SendMusicCommand(std::string_view command) override;

  // The file that the command opens by its bare name, which is the one beside the program;
  // empty for every other command.
  static std::string_view BareNameOpened(std::string_view command);
  // The cue's bytes, read once from beside the program; null when it cannot be had.
  const std::vector<char>* Wave(std::string_view fileName);

 private:
  std::filesystem::path folder_;
  // Loaded once and kept: PlaySound reads an asynchronous cue from memory while it sounds.
  std::map<std::string, std::vector<char>, std::less<>> waves_;
};

// The folder the running program was started from.
std::filesystem::path ProgramFolder();

}  // namespace dravik
