#include "shell/replay_picker.h"

#include "ports/command_ids.h"
#include "ports/marked_text.h"
#include "replay/replay_check.h"
#include "shell/game_recording.h"
#include "shell/modal_bracket.h"
#include "shell/replay_run.h"
#include "store/high_scores.h"

namespace dravik {

namespace {

const char* SpeedName(std::int32_t level) {
  switch (level) {
    case 1:
      // TRANSLATORS: the speed a game was played at, as in the Speed menu, at the end of a row of
      // Watch a Game (after its score); also Medium and Fast.
      return SHOWN_TEXT("Slow");
    case 2:
      // TRANSLATORS: the middle one of the three speeds, as in the Speed menu (see Slow).
      return SHOWN_TEXT("Medium");
    case 3:
      // TRANSLATORS: the fastest of the three speeds, as in the Speed menu (see Slow).
      return SHOWN_TEXT("Fast");
    default:
      return "";
  }
}

constexpr std::string_view kNoMatch = "  (recording does not match)";

// The kept recording, played again, does not end as it claims. One that cannot be read stays
// on offer: choosing it names what is wrong with it.
bool DoesNotMatch(App& app, const std::string& file) {
  const auto loaded = LoadKeptRecording(app, file);
  const auto* recording = std::get_if<Recording>(&loaded);
  return recording != nullptr && !ReplaysAsRecorded(*recording);
}

ReplayChoice RowChoice(App& app, int row, const HighScoreEntry& entry, const std::string& file) {
  std::string text = std::to_string(row + 1) + ".  ";
  if (file.empty()) {
    return {text + (entry.score == 0 ? "-" : NameText(entry) + "  (no recording)"), {}};
  }
  if (DoesNotMatch(app, file)) {
    return {text + NameText(entry) + std::string(kNoMatch), {}};
  }
  return {
      text + NameText(entry) + "   " + std::to_string(entry.score) + "   " + SpeedName(entry.level),
      file};
}

ReplayChoice LastGameChoice(App& app) {
  const auto loaded = LoadKeptRecording(app, kLastGameFile);
  const auto* recording = std::get_if<Recording>(&loaded);
  if (recording == nullptr) {
    // TRANSLATORS: in Watch a Game: the button of the last game played, when none is kept. The
    // blanks set the parenthesis apart.
    return {SHOWN_TEXT("Last game  (none)"), {}};
  }
  if (!ReplaysAsRecorded(*recording)) {
    return {"Last game" + std::string(kNoMatch), {}};
  }
  return {"Last game   " + std::to_string(recording->score) + "   " +
              SpeedName(LevelForSpeed(recording->speed)),
          std::string(kLastGameFile)};
}

int ChoiceItem(int index) {
  return kFirstReplayChoiceItem + index;
}

}  // namespace

ReplayChoices ListReplayChoices(App& app) {
  ReplayChoices choices;
  for (int row = 0; row < kHighScoreCount; ++row) {
    const auto at = static_cast<std::size_t>(row);
    choices[at] = RowChoice(app, row, app.highScores.table[at], app.recordingLinks.entryFiles[at]);
  }
  choices[kLastGameChoice] = LastGameChoice(app);
  return choices;
}

bool ReplaysDlgProc(const ReplayChoices& choices, int& chosen, DialogPort& dialog,
                    DialogMessage message, int commandId) {
  if (message == DialogMessage::InitDialog) {
    for (int index = 0; index < kReplayChoiceCount; ++index) {
      const ReplayChoice& choice = choices[static_cast<std::size_t>(index)];
      dialog.SetItemText(ChoiceItem(index), choice.text);
      dialog.EnableItem(ChoiceItem(index), !choice.fileName.empty());
    }
    return true;
  }
  if (message != DialogMessage::Command) {
    return false;
  }
  if (commandId == IDOK || commandId == IDCANCEL) {
    dialog.EndDialog(commandId);
    return true;
  }
  const int index = commandId - kFirstReplayChoiceItem;
  if (index >= 0 && index < kReplayChoiceCount &&
      !choices[static_cast<std::size_t>(index)].fileName.empty()) {
    chosen = index;
    dialog.EndDialog(commandId);
    return true;
  }
  return false;
}

void ChooseReplay(App& app) {
  // Its result is not recorded yet; the list would also not show it.
  if (app.world.crashActive != 0 && !app.replay) {
    return;
  }
  const ReplayChoices choices = ListReplayChoices(app);
  int chosen = -1;
  OpenBracket(app);
  app.ports.window.RunDialog("REPLAYS", [&](DialogPort& dialog, DialogMessage message, int id) {
    return ReplaysDlgProc(choices, chosen, dialog, message, id);
  });
  RestoreBracket(app);
  if (chosen < 0) {
    return;
  }
  auto loaded = LoadKeptRecording(app, choices[static_cast<std::size_t>(chosen)].fileName);
  if (auto* problem = std::get_if<std::string>(&loaded)) {
    ShowRecordingProblem(app, *problem);
    return;
  }
  StartReplay(app, std::get<Recording>(std::move(loaded)));
}

}  // namespace dravik
