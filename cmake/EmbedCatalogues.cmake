# cmake -DLANGUAGES=de,fr -DFOLDER=<folder of the .mo files> -DOUTPUT=<file.cpp> -P this
# Writes the compiled catalogues as byte arrays, in the order given, with the table that
# shell/text/compiled_catalogues.h declares.
string(REPLACE "," ";" languages "${LANGUAGES}")
set(arrays "")
set(rows "")
set(count 0)
foreach(language IN LISTS languages)
  file(READ ${FOLDER}/${language}.mo hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "constexpr std::uint8_t kCatalogue${count}[] = {\n    ${bytes}};\n")
  string(APPEND rows "    CompiledCatalogue{\"${language}\", kCatalogue${count}},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Made by the build from po/ (cmake/EmbedCatalogues.cmake); not to be edited.
#include <array>

#include \"shell/text/compiled_catalogues.h\"

namespace dravik {
namespace {

${arrays}
constexpr std::array<CompiledCatalogue, ${count}> kCatalogues{{
${rows}}};

}  // namespace

std::span<const CompiledCatalogue> CompiledCatalogues() {
  return kCatalogues;
}

}  // namespace dravik
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
