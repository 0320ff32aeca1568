#include <cstddef>
#include <cstdlib>
#include <functional>

#include "game/rock_relink.h"
#include "game/world.h"

namespace dravik {

namespace {

// The slot index of a rock of this pool, or -1 for a pointer from elsewhere.
std::ptrdiff_t SlotOf(const RockPool& pool, const tagRock* rock) {
  const tagRock* first = pool.storage.data();
  const tagRock* end = first + pool.storage.size();
  const std::less<const tagRock*> before;
  if (rock == nullptr || before(rock, first) || !before(rock, end)) {
    return -1;
  }
  return rock - first;
}

}  // namespace

tagRock* AllocateRock(RockPool& pool) {
  for (std::size_t i = 0; i < pool.storage.size(); ++i) {
    if (!pool.inUse[i]) {
      pool.inUse[i] = true;
      pool.storage[i] = tagRock{};
      return &pool.storage[i];
    }
  }
  // Out of rock memory: the program ends, as it would on a failed allocation. The spawn
  // rule and the sweep never hold more than kMaxRocks rocks, so this is never reached.
  std::abort();
}

void FreeRock(RockPool& pool, tagRock* rock) {
  const std::ptrdiff_t slot = SlotOf(pool, rock);
  if (slot < 0) {
    return;
  }
  rock->nextRock = nullptr;
  pool.inUse[static_cast<std::size_t>(slot)] = false;
}

tagRock* RelinkRock(const RockPool& from, RockPool& to, tagRock* rock) {
  const std::ptrdiff_t slot = SlotOf(from, rock);
  if (slot < 0) {
    return rock;
  }
  return &to.storage[static_cast<std::size_t>(slot)];
}

}  // namespace dravik
