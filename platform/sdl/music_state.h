#pragma once

namespace dravik {

// Where the music device stands. Open is loaded but silent: just opened, rewound, or stopped.
enum class MusicState { Closed, Open, Playing, Finished };

}  // namespace dravik
