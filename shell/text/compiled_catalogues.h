#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dravik {

// The catalogues the build compiled from po/ (one for each language in po/LINGUAS, in its
// order, then the test language's, which holds the template's English texts), in gettext's
// binary form, inside the program: every platform reads them alike, with no libintl and no
// files to find at run time.
struct CompiledCatalogue {
  std::string_view language;  // "de", "pt_BR"
  std::span<const std::uint8_t> data;
};
std::span<const CompiledCatalogue> CompiledCatalogues();

}  // namespace dravik
