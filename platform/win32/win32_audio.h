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
// strings already. The wave files and the piece are looked for beside the program.
class Win32Audio final : public AudioPort {
 public:
  explicit Win32Audio(std::filesystem::path folder);
  Win32Audio(const Win32Audio&) = delete;
  Win32Audio& operator=(const Win32Audio&) = delete;
  ~Win32Audio() override;

  void PlayWave(std::string_view fileName) override;
  int SendMusicCommand(std::string_view command) override;

  // The command as it is sent: a file opened by a bare name is the one beside the program.
  std::string CommandAsSent(std::string_view command) const;

 private:
  const std::vector<char>* Wave(std::string_view fileName);

  std::filesystem::path folder_;
  // Loaded once and kept: PlaySound reads an asynchronous cue from memory while it sounds.
  std::map<std::string, std::vector<char>, std::less<>> waves_;
};

// The folder the running program was started from.
std::filesystem::path ProgramFolder();

}  // namespace dravik
