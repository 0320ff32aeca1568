#pragma once

#include <string_view>

#include "shell/app.h"

namespace dravik {

void HandleCommand(App& app, int commandId);
void HandleClose(App& app);
void SetPlayingMenus(MainWindowPort& window);
void SetStoppedMenus(MainWindowPort& window);
// The world set back to a game's start from its random state, speed and facing, and shown
// playing under the given status text: what a new game and a watched one both begin with.
void BeginPlay(App& app, std::string_view statusText);

}  // namespace dravik
