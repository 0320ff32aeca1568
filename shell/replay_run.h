#pragma once

#include "replay/recording.h"
#include "shell/app.h"

namespace dravik {

// Watching a recording in the playfield: the recorded game is played again through the same
// tick, at real speed, with its cues and its explosion; only the arrows come from the file.
// Nothing of it enters the table, the settings or the recording of the player's own game.

// A game in progress is frozen for the replay and comes back Paused when it ends. Refused
// (false) while the explosion of a real crash still plays: its result is not recorded yet.
bool StartReplay(App& app, Recording recording);
// Before the tick of a Playing replay: the recorded arrows of this tick. Once every recorded
// tick has played, the replay ends here.
void FeedReplayTick(App& app);
// Puts back the game the replay interrupted; the status pane says that the replay ended, or
// "Game Paused" over a game that waits to go on.
void EndReplay(App& app);
// One line on a recording that cannot be watched, in a box.
void ShowRecordingProblem(App& app, std::string_view problem);

}  // namespace dravik
