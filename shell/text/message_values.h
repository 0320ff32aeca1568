#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// Puts the values into a message in gettext's C forms: "%d", "%i", "%u" and "%s" take the
// next value, "%2$s" the second, whatever its place, so a translation may reorder them;
// "%%" is a percent sign. The values come already written out. A placeholder without a value
// is left as it stands, so a faulty translation shows its fault instead of crashing.
std::string FillMessage(std::string_view message, std::span<const std::string> values);

}  // namespace dravik

namespace dravik {

// The values a text was made from with this message, in the message's order, when the text
// reads as the message with its placeholders filled ("%d" by a whole number, "%s" by any
// text); null when it does not. Where a text could be read more than one way, each "%s" takes
// as little as it can.
std::optional<std::vector<std::string>> MatchMessage(std::string_view message,
                                                     std::string_view text);

}  // namespace dravik
