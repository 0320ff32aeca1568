#pragma once

#include <vector>

namespace dravik {

// The program's three cues as samples in [-1, 1] at kEffectRate frames per second, before
// levelling. Each starts and ends at zero through a short fade, so none of them clicks.
inline constexpr int kEffectRate = 22050;

std::vector<double> MakeBoom();   // the crash: a noise burst closing down over a low thump
std::vector<double> MakePop();    // a rock appearing: a short bright rising blip
std::vector<double> MakeSwish();  // a rock swept: a band of noise sweeping upward

}  // namespace dravik
