/*
 * Logs sound requests and runs the music commands through a small state machine. SendMusicCommand
 * lets Carry change the state and choose the error code, then records the command whether or not
 * it failed. FinishPiece supplies the one change that no command makes, the piece reaching its
 * end.
 */
#include "platform/headless/headless_audio.h"

#include "platform/headless/headless_dialog.h"

namespace dravik {

void HeadlessAudio::PlayWave(std::string_view fileName) {
  log_->Add("PlayWave " + std::string(fileName));
  waves_.emplace_back(fileName);
}

int HeadlessAudio::SendMusicCommand(std::string_view command) {
  const int error = Carry(command);
  log_->Add("Music " + Quoted(command) + " -> " + std::to_string(error));
  musicCommands_.emplace_back(command);
  return error;
}

void HeadlessAudio::FinishPiece() {
  if (device_ == MusicDevice::Playing) {
    device_ = MusicDevice::Finished;
  }
}

int HeadlessAudio::Carry(std::string_view command) {
  if (command == "open dravik2.mid alias music") {
    // Checked before the missing file, so a second open answers 289 even when musicFileMissing is
    // set.
    if (device_ != MusicDevice::Closed) {
      return kMusicAliasInUse;
    }
    if (musicFileMissing) {
      return kMusicFileNotFound;
    }
    device_ = MusicDevice::Stopped;
    return 0;
  }
  const bool known = command == "play music notify" || command == "seek music to start" ||
                     command == "stop music" || command == "close music";
  // Unknown text is refused before the state is looked at, so a closed device answers 261 to it,
  // not 263.
  if (!known) {
    return kMusicUnrecognizedCommand;
  }
  if (device_ == MusicDevice::Closed) {
    return kMusicNoSuchAlias;
  }
  if (command == "play music notify") {
    // Playing from the end of the piece is silent at once.
    if (device_ == MusicDevice::Stopped) {
      device_ = MusicDevice::Playing;
    }
  } else if (command == "seek music to start") {
    device_ = MusicDevice::Stopped;
  } else if (command == "stop music") {
    // A finished piece stays finished here, so a later play remains silent until a seek.
    if (device_ == MusicDevice::Playing) {
      device_ = MusicDevice::Stopped;
    }
  } else {
    device_ = MusicDevice::Closed;
  }
  return 0;
}

}  // namespace dravik
