# cpack -G DEB in the build folder makes dravik_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dravik)
set(CPACK_PACKAGE_VENDOR "The DRAVIK developers")
set(CPACK_PACKAGE_CONTACT "${DRAVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: steer a round ship through bouncing rocks")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Steer a round ship around a square playfield with the arrow keys and dodge\n"
    "the rocks that bounce across it, while two sweeper balls follow your path and\n"
    "destroy every rock they touch. Keeps a top-five table; has sound effects and\n"
    "music of its own.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY dravik)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The folders cpack makes take their modes from these, not from the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# And the members of the archive itself, which cpack writes with the umask's modes.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/normalize_deb_modes.cmake)
# Beside the libraries found by dpkg-shlibdeps: a General MIDI soundfont for the music.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | sf3-soundfont-gm | sf2-soundfont-gm")
# The fonts of the texts: Latin, Greek and Cyrillic, and the scripts of the shipped
# translations (Arabic, Hebrew, Devanagari in Noto's core, Japanese, Chinese, Korean in its CJK).
# Qt's own texts (the name box's Undo, Copy, Paste) in the player's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-dejavu-core | fonts-liberation2, fonts-noto-core, fonts-noto-cjk, qt6-translations-l10n")
# cpack reads SOURCE_DATE_EPOCH for the dates of the files in the package; this gives it the
# build's own when the environment has none.
configure_file(cpack_options.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_options.cmake)
include(CPack)
