#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "replay/recording.h"
#include "shell/app.h"

namespace dravik {

// Every game is recorded from its New to its end. A game that enters the table is kept in
// a file linked to its row; the last game played is kept as "last" whatever its score.
inline constexpr std::string_view kLastGameFile = "last.dvr";

// At New, before the world is reset. A game still going (a New over it) is kept first, as
// ended by the player.
void StartRecordingGame(App& app);
// Before the tick of a Playing game: the arrows the tick will move the ship by.
void RecordPlayingTick(App& app);
// In the crash tick. The game is kept when its explosion has ended and its name is known.
void EndRecordedGameByCrash(App& app);
// A confirmed Stop, or leaving the program with a game under way: kept at once.
void EndRecordedGameByPlayer(App& app, std::int32_t score);
void KeepLastGame(App& app);

// The new row of the table (from InsertCandidate): the rows below move down with their
// recordings, and the crashed game's recording is kept for the new row.
void KeepEntryRecording(App& app, int row);
// The table was cleared: no row has a recording any more.
void DropEntryRecordings(App& app);
// After the settings are read: each row without one gets a kept recording of its name, score
// and level that no other row has. A recording that matches no row (a run that was killed before it
// saved its table) is ignored.
void LinkStoredRecordings(App& app);
// After the table is saved: the recordings of rows that left it go.
void RemoveDroppedRecordings(App& app);

// A kept recording, or one line saying what is wrong with it.
std::variant<Recording, std::string> LoadKeptRecording(App& app, std::string_view fileName);

}  // namespace dravik
