#pragma once

#include "shell/app.h"

namespace dravik {

void HandleCommand(App& app, int commandId);
void HandleClose(App& app);
void SetPlayingMenus(MainWindowPort& window);
void SetStoppedMenus(MainWindowPort& window);

}  // namespace dravik
