#pragma once
// Placeholder until the sprite set is built; the render layer replaces this file.
namespace dravik {
struct SpriteSet {};
}  // namespace dravik
