# The translations in po/ compiled at build time: each language listed in po/LINGUAS is
# checked and compiled by msgfmt (--check: the header, the placeholders of every message,
# the plural forms) into gettext's binary form, and all of them are written into one C++
# source as byte arrays (cmake/EmbedCatalogues.cmake). So the program carries its catalogues
# on every platform, and only the machine that builds needs gettext's tools.
find_program(DRAVIK_MSGFMT msgfmt)
find_program(DRAVIK_MSGEN msgen)
if(NOT DRAVIK_MSGFMT OR NOT DRAVIK_MSGEN)
  message(FATAL_ERROR "msgfmt (GNU gettext) is needed to build the translations: scripts/setup.sh")
endif()

set(DRAVIK_PO_DIR ${PROJECT_SOURCE_DIR}/po)

# The languages of po/LINGUAS, one or more to a line; '#' starts a comment.
function(dravik_read_linguas out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DRAVIK_PO_DIR}/LINGUAS)
  file(STRINGS ${DRAVIK_PO_DIR}/LINGUAS lines)
  set(languages)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX MATCHALL "[^ \t]+" words "${line}")
    list(APPEND languages ${words})
  endforeach()
  set(${out} ${languages} PARENT_SCOPE)
endfunction()

function(dravik_compile_catalogues output)
  dravik_read_linguas(languages)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/catalogues)
  set(compiled)
  foreach(language IN LISTS languages)
    set(mo ${folder}/${language}.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${DRAVIK_MSGFMT} --check -o ${mo} ${DRAVIK_PO_DIR}/${language}.po
      DEPENDS ${DRAVIK_PO_DIR}/${language}.po
      COMMENT "Compiling the ${language} translation"
      VERBATIM)
    list(APPEND compiled ${mo})
  endforeach()
  # The test language's catalogue: the template's own texts.
  set(mo ${folder}/qps.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -DMSGEN=${DRAVIK_MSGEN} -DMSGFMT=${DRAVIK_MSGFMT}
            -DTEMPLATE=${DRAVIK_PO_DIR}/dravik.pot -DOUTPUT=${mo}
            -P ${PROJECT_SOURCE_DIR}/cmake/TemplateCatalogue.cmake
    DEPENDS ${DRAVIK_PO_DIR}/dravik.pot ${PROJECT_SOURCE_DIR}/cmake/TemplateCatalogue.cmake
    COMMENT "Compiling the texts of the template for the test language"
    VERBATIM)
  list(APPEND compiled ${mo})
  list(APPEND languages qps)
  string(REPLACE ";" "," language_list "${languages}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DLANGUAGES=${language_list} -DFOLDER=${folder} -DOUTPUT=${output}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
    DEPENDS ${compiled} ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
            ${DRAVIK_PO_DIR}/LINGUAS
    COMMENT "Putting the translations into the program"
    VERBATIM)
endfunction()
