# The AppStream metadata. It states only what is true of the game: screenshots appear once
# they are published somewhere (DRAVIK_SCREENSHOT_BASE_URL); the game has no home page.
set(DRAVIK_METAINFO_SCREENSHOTS "")
if(DRAVIK_SCREENSHOT_BASE_URL)
  string(CONCAT DRAVIK_METAINFO_SCREENSHOTS
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>A game in play</caption>\n"
    "      <image type=\"source\">${DRAVIK_SCREENSHOT_BASE_URL}/playing.png</image>\n"
    "    </screenshot>\n"
    "    <screenshot>\n"
    "      <caption>The high-score table after a game</caption>\n"
    "      <image type=\"source\">${DRAVIK_SCREENSHOT_BASE_URL}/high-scores.png</image>\n"
    "    </screenshot>\n"
    "    <screenshot>\n"
    "      <caption>How to play, with the picture key</caption>\n"
    "      <image type=\"source\">${DRAVIK_SCREENSHOT_BASE_URL}/how-to-play.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
# Then each shipped translation of its texts is added by msgfmt, which reads po/LINGUAS.
set(untranslated ${CMAKE_CURRENT_BINARY_DIR}/untranslated/${DRAVIK_APP_ID}.metainfo.xml)
configure_file(${DRAVIK_APP_ID}.metainfo.xml.in ${untranslated} @ONLY)
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${DRAVIK_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${metainfo}
  COMMAND ${DRAVIK_MSGFMT} --xml --template=${untranslated} -d ${DRAVIK_PO_DIR} -o ${metainfo}
  DEPENDS ${untranslated} ${translations} ${DRAVIK_PO_DIR}/LINGUAS
  COMMENT "Translating the AppStream metadata"
  VERBATIM)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
