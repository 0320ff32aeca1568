#pragma once

// Windows' headers for the platform's files, and nothing else includes them here.
#include <windows.h>
// The rest after windows.h, which they need.
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>

// windows.h makes macros of names the core declares as its own, with the same values: the
// raster operations, the dialog commands and the virtual keys of ports/command_ids.h. Without
// the macros the core's names stand, whichever header comes first.
#undef SRCCOPY
#undef SRCAND
#undef SRCPAINT
#undef BLACKNESS
#undef IDOK
#undef IDCANCEL
#undef VK_ESCAPE
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN
#undef VK_F1
#undef VK_F2
#undef VK_F4
// The resource port's LoadBitmap is the program's own call, not user32's LoadBitmapW.
#undef LoadBitmap
