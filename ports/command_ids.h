#pragma once

namespace dravik {

// Menu commands. A key posts the same identifier as its menu item, so both act alike.
inline constexpr int IDM_NEW = 100;
inline constexpr int IDM_ABOUT = 101;
inline constexpr int IDM_EXIT = 102;
inline constexpr int IDM_SLOW = 103;
inline constexpr int IDM_MEDIUM = 104;
inline constexpr int IDM_FAST = 105;
inline constexpr int IDM_PAUSE = 106;
inline constexpr int IDM_STOP = 107;
inline constexpr int IDM_HOWTO = 108;
inline constexpr int IDM_HIGHSCORES = 109;
inline constexpr int IDM_SOUND = 110;
inline constexpr int IDM_MUSIC = 111;
inline constexpr int IDM_CLEARSCORES = 112;
// Commands of the program's own additions count from 200, clear of the game's own.
inline constexpr int IDM_REPLAYS = 200;  // watch a recorded game

// Dialog commands: OK (or Enter) and Cancel (Escape or the close box).
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Virtual-key codes the keyboard mapping knows.
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F4 = 0x73;

}  // namespace dravik
