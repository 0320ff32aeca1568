#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The test language: each English text lengthened by 40 %, its letters accented and each
// part between brackets, "[Ñéŵ ĝáɱé? !!!!]", so that a text that bypasses the catalogue, or
// a control that does not grow with its text, shows at once. Access letters ('&' and the
// letter after it), placeholders ("%d", "%1$s") and line breaks are kept; the parts of a
// menu item on either side of its tab are bracketed each on its own.
std::string PseudoTranslate(std::string_view english);

}  // namespace dravik
