#pragma once

// Watch a Game's list as the program makes it after a game of a player named in any script:
// the same rows for every platform's dialog to show.

#include <string>
#include <vector>

#include "shell/replay_picker.h"
#include "tests/shell/headless_app.h"

namespace dravik {

// Names of five scripts, none of which Windows-1252 holds, as typed (UTF-8).
inline constexpr const char* kNamesOfOtherScripts[] = {
    "\xc5\x81ukasz",                                     // Łukasz
    "\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7",          // Ελένη
    "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d",              // 李小龍
    "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf",                  // محمد
    "\xe0\xa4\xa6\xe0\xa5\x87\xe0\xa4\xb5\xe0\xa5\x80",  // देवी
};

// The list after the first game of a launch, left alone at Slow (hit on its tick 242, so its
// row reads "1.  NAME   242   Slow"), with `name` typed into the name box; the other rows are
// empty and the last game is this one.
inline ReplayChoices ReplayChoicesAfterAGameOf(const std::string& name) {
  HeadlessApp copy;
  copy.window().dialogsTakeAnyScript = true;
  copy.Create();
  copy.StartGame();
  copy.PlayUntilCrash();
  copy.window().ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, name}}});
  while (copy.app.world.crashActive != 0) {
    copy.Ticks(1);
  }
  return ListReplayChoices(copy.app);
}

// Watch a Game's first row after a game of each name, in English and in German: a name of
// any script as typed, and names of the code page (Ada, Zoë) exactly as the row always was.
struct NamedRow {
  std::string name;
  const char* language;
  std::string row;
};
inline std::vector<NamedRow> FirstRowsOfNamedGames() {
  std::vector<NamedRow> rows;
  for (const char* name : kNamesOfOtherScripts) {
    rows.push_back({name, "en", std::string("1.  ") + name + "   242   Slow"});
    rows.push_back({name, "de", std::string("1.  ") + name + "   242   Langsam"});
  }
  rows.push_back({"Ada", "en", "1.  Ada   242   Slow"});
  rows.push_back({"Zo\xc3\xab", "en", "1.  Zo\xc3\xab   242   Slow"});
  return rows;
}

}  // namespace dravik
