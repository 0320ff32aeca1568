#pragma once

#include <QString>
#include <optional>

namespace dravik {

// The virtual-key code of a Qt key (Qt::Key); none for the keys the program does not know.
std::optional<int> VirtualKeyFor(int qtKey);
// The 8-bit character that a key press types: the first character of its text, '?' when the
// code page lacks it; none when the key types nothing.
std::optional<signed char> CharacterFor(const QString& text);

}  // namespace dravik
