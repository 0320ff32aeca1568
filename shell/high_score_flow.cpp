#include "shell/high_score_flow.h"

#include "ports/command_ids.h"
#include "ports/marked_text.h"
#include "shell/dialogs.h"
#include "shell/game_recording.h"
#include "store/high_scores.h"

namespace dravik {

namespace {

void AskForName(App& app) {
  app.savedState = app.world.state;
  app.world.state = PlayState::Stopped;
  app.ports.window.RunDialog(
      "EnterName", [&app](DialogPort& dialog, DialogMessage message, int id) {
        return EnterNameDlgProc(app.highScores.newEntry, app.highScores.newExactName, dialog,
                                message, id);
      });
  app.world.state = app.savedState;
}

// The entry is this run's, for the save to enter again on the table as stored then.
void NoteEntry(App& app, int row) {
  const auto at = static_cast<std::size_t>(row);
  app.settingsChanges.entered.push_back(app.highScores.table[at]);
  app.settingsChanges.enteredExactNames.push_back(app.highScores.exactNames[at]);
  app.recordingLinks.enteredFiles.push_back(app.recordingLinks.entryFiles[at]);
}

}  // namespace

void RecordHighScore(App& app, std::int32_t score, std::int32_t speed) {
  SetCandidate(app.highScores, score, speed);
  if (CandidateEntersTable(app.highScores)) {
    AskForName(app);
    const int row = InsertCandidate(app.highScores);
    KeepEntryRecording(app, row);
    NoteEntry(app, row);
  }
  KeepLastGame(app);
  app.ports.window.SendCommand(IDM_HIGHSCORES);
}

void ClearHighScores(App& app) {
  // No modal bracket here: a Playing game goes on behind this box until the focus loss that
  // the box causes pauses it.
  // TRANSLATORS: the question of the box before the table of the five best results is emptied
  // (Options > Clear High Scores), asked of the player; the line break is where the box breaks the
  // line.
  if (!app.ports.window.AskYesNo(SHOWN_TEXT("Are you sure you want to\nclear the High Scores"),
                                 // TRANSLATORS: the title of that box, asked of the player, whose
                                 // gender the game does not know: where your language shows it, use
                                 // a form that suits anyone (or the polite plural).
                                 SHOWN_TEXT("Are you sure?"))) {
    return;
  }
  ClearTable(app.highScores);
  DropEntryRecordings(app);
  app.settingsChanges.cleared = true;
  app.settingsChanges.entered.clear();
  app.settingsChanges.enteredExactNames.clear();
  app.recordingLinks.enteredFiles.clear();
}

}  // namespace dravik
