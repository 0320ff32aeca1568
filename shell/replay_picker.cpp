#include "shell/replay_picker.h"

#include <variant>

#include "ports/command_ids.h"
#include "ports/marked_text.h"
#include "replay/replay_check.h"
#include "shell/game_recording.h"
#include "shell/modal_bracket.h"
#include "shell/replay_run.h"
#include "store/entry_names.h"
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

enum class RowState { NoRecording, DoesNotMatch, Watchable };

// The kept recording, played again, does not end as it claims. One that cannot be read stays
// on offer: choosing it names what is wrong with it.
RowState StateOf(const std::string& file, const Recording* recording) {
  if (file.empty()) {
    return RowState::NoRecording;
  }
  return recording != nullptr && !ReplaysAsRecorded(*recording) ? RowState::DoesNotMatch
                                                                 : RowState::Watchable;
}

// The row with the name in it, which the 8-bit text and the UTF-8 one share.
std::string RowText(int row, const HighScoreEntry& entry, RowState state, std::string_view name) {
  std::string text = std::to_string(row + 1) + ".  ";
  switch (state) {
    case RowState::NoRecording:
      return text + (entry.score == 0 ? "-" : std::string(name) + "  (no recording)");
    case RowState::DoesNotMatch:
      return text + std::string(name) + std::string(kNoMatch);
    case RowState::Watchable:
      break;
  }
  return text + std::string(name) + "   " + std::to_string(entry.score) + "   " +
         SpeedName(entry.level);
}

// The name as typed: the one the row's recording keeps for this very record, else the one the
// table keeps; empty where the record holds the name itself, or the name kept is no longer
// its record's.
std::string ExactName(const HighScoreEntry& entry, std::string_view kept,
                      const Recording* recording) {
  if (recording != nullptr && recording->name == entry.name &&
      ExactNameBelongsTo(entry, recording->exactName)) {
    return recording->exactName;
  }
  return ExactNameBelongsTo(entry, kept) ? std::string(kept) : std::string();
}

ReplayChoice RowChoice(App& app, int row, const std::string& file) {
  const auto at = static_cast<std::size_t>(row);
  const HighScoreEntry& entry = app.highScores.table[at];
  const auto loaded = file.empty() ? std::variant<Recording, std::string>(std::string())
                                   : LoadKeptRecording(app, file);
  const auto* recording = std::get_if<Recording>(&loaded);
  const RowState state = StateOf(file, recording);
  ReplayChoice choice{RowText(row, entry, state, NameText(entry)),
                      state == RowState::DoesNotMatch ? std::string() : file};
  if (const std::string exact = ExactName(entry, app.highScores.exactNames[at], recording);
      !exact.empty() && entry.score != 0) {
    choice.textWithName = RowText(row, entry, state, exact);
  }
  return choice;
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
    choices[at] = RowChoice(app, row, app.recordingLinks.entryFiles[at]);
  }
  choices[kLastGameChoice] = LastGameChoice(app);
  return choices;
}

bool ReplaysDlgProc(const ReplayChoices& choices, int& chosen, DialogPort& dialog,
                    DialogMessage message, int commandId) {
  if (message == DialogMessage::InitDialog) {
    for (int index = 0; index < kReplayChoiceCount; ++index) {
      const ReplayChoice& choice = choices[static_cast<std::size_t>(index)];
      if (choice.textWithName.empty() ||
          !dialog.SetItemTextWithName(ChoiceItem(index), choice.textWithName)) {
        dialog.SetItemText(ChoiceItem(index), choice.text);
      }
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
  // The state goes back before StartReplay copies the world; with the bracket's Stopped in that
  // copy, EndReplay would take a paused game for a stopped one and not bring it back.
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
