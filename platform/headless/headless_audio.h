#pragma once

#include <string>
#include <vector>

#include "platform/headless/call_log.h"
#include "ports/audio_port.h"

namespace dravik {

// The music device under the alias "music", as far as the program's commands can tell.
enum class MusicDevice {
  Closed,   // no device under the alias
  Stopped,  // open and silent, before the end of the piece
  Playing,
  Finished,  // open and silent at the end of the piece
};

// Error codes the way the multimedia command interface reports them.
inline constexpr int kMusicUnrecognizedCommand = 261;
inline constexpr int kMusicNoSuchAlias = 263;
inline constexpr int kMusicFileNotFound = 275;
inline constexpr int kMusicAliasInUse = 289;

// Sound with no sound card: it records every wave and music command and keeps the device's
// state, so that it answers each command as a real device would.
class HeadlessAudio : public AudioPort {
 public:
  explicit HeadlessAudio(CallLog& log) : log_(&log) {}

  void PlayWave(std::string_view fileName) override;
  int SendMusicCommand(std::string_view command) override;

  // The piece plays to its end.
  void FinishPiece();

  bool musicFileMissing = false;  // "open" fails as for a missing dravik2.mid

  MusicDevice device() const { return device_; }
  const std::vector<std::string>& waves() const { return waves_; }
  const std::vector<std::string>& musicCommands() const { return musicCommands_; }

 private:
  int Carry(std::string_view command);

  CallLog* log_;
  MusicDevice device_ = MusicDevice::Closed;
  std::vector<std::string> waves_;
  std::vector<std::string> musicCommands_;
};

}  // namespace dravik
