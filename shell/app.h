#pragma once

#include <optional>

#include "game/world.h"
#include "ports/audio_port.h"
#include "ports/canvas_port.h"
#include "ports/main_window_port.h"
#include "ports/recording_store_port.h"
#include "ports/registry_port.h"
#include "ports/resource_port.h"
#include "render/sprite_set.h"
#include "replay/recorder.h"
#include "shell/replay_state.h"
#include "sound/sound_switches.h"
#include "store/high_score_entry.h"
#include "store/settings_changes.h"

namespace dravik {

// Everything the program talks to, supplied by the platform that runs it.
struct Ports {
  MainWindowPort& window;
  CanvasPort& canvas;
  ResourcePort& resources;
  AudioPort& audio;
  RegistryPort& registry;
  RecordingStorePort& recordings;
};

// The program's one set of state, made in main and passed to every handler.
struct App {
  explicit App(Ports p) : ports(p) {}

  Ports ports;
  GameWorld world;
  SpriteSet sprites;
  HighScores highScores;
  SoundSwitches switches;
  PlayState savedState = PlayState::Stopped;
  std::int32_t crashSpeed = kSlowSpeed;  // the speed the crashed game was played at
  bool newHeldDuringCrash = false;       // a New that waits for the explosion's end
  bool settingsLoaded = false;           // only a run that read the settings writes them
  SettingsChanges settingsChanges;       // what a save makes again on the stored settings
  bool settingsUnsaved = false;          // the last save could not keep what the run changed
  int openBrackets = 0;                  // boxes and dialogs of the modal bracket open now
  GameRecorder recorder;                 // the game being played, or the last one played
  bool lastGameKept = true;              // the recorder's finished game is saved as "last"
  RecordingLinks recordingLinks;
  std::optional<ReplayRun> replay;  // a recording being watched
};

}  // namespace dravik
