#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/high_score_entry.h"

namespace dravik {

// A player's name may be in any script. The 8-bit record holds what it can: the name's
// closest Windows-1252 form (Łukasz as Lukasz, 李小龍 as ???), which the record's own readers
// show. The name as typed, in UTF-8, is kept beside the record, and only where that form is
// not the name itself: a name the code page holds is stored as it always was.

// The most a name holds: characters a reader sees, and bytes of UTF-8.
inline constexpr std::size_t kNameCharacters = 19;
inline constexpr std::size_t kExactNameSize = 255;

// The longest start of a UTF-8 name within both limits, never splitting a character.
std::string_view CutName(std::string_view utf8);

// Writes the name, cut to its limits, into the record in its closest form: only the name and
// its NUL, the bytes behind them keep what earlier names left. Returns the exact name to keep
// beside the record, empty where the record holds it exactly.
std::string SetEntryName(HighScoreEntry& entry, std::string_view utf8);

// Whether an exact name read from outside belongs beside the record: well-formed UTF-8 within
// the limits, not the record's own name, and the record's name is still its closest form. A
// record changed by a program that knows nothing of exact names no longer matches its old
// exact name, and shows its own.
bool ExactNameBelongsTo(const HighScoreEntry& entry, std::string_view exactName);

// The name to show, in UTF-8: the exact one where it belongs to the record, else the record's.
std::string ShownName(const HighScoreEntry& entry, std::string_view exactName);

}  // namespace dravik
