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
configure_file(${DRAVIK_APP_ID}.metainfo.xml.in ${DRAVIK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${DRAVIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
