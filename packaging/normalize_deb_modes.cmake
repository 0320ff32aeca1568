# Run by cpack once it has made the package (CPACK_POST_BUILD_SCRIPTS). cpack gives each member
# of the .deb archive (debian-binary, control.tar.*, data.tar.*) the mode of the file it made it
# from, which follows the packager's umask: each member's mode is set to 0644 here, so that the
# package is the same under any umask. The archive is ar's: "!<arch>\n", then for each member a
# 60-byte header (its mode in octal at 40, its size in decimal at 48) and its bytes, padded to
# an even length.
set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/member-mode")
file(WRITE "${mode_file}" "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" total)
  set(header 8)
  while(header LESS total)
    math(EXPR size_at "${header} + 48")
    file(READ "${package}" size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${size}" size)
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
                    INPUT_FILE "${mode_file}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot set the modes of the members of ${package}")
    endif()
    math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
file(REMOVE "${mode_file}")
