# Who makes the package, for its Maintainer field and its changelog. Debian's own tools take
# the packager from DEBFULLNAME and DEBEMAIL, and so does this build; without them it is the
# git identity of the checkout, and last the user who builds, at this machine.
if(DEFINED ENV{DEBEMAIL})
  set(packager "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} config user.name
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} config user.email
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE git_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(git_name AND git_email)
    set(packager "${git_name} <${git_email}>")
  else()
    set(user "$ENV{USER}")
    if(NOT user)
      set(user "$ENV{LOGNAME}")
    endif()
    if(NOT user)
      set(user root)
    endif()
    cmake_host_system_information(RESULT host QUERY FQDN)
    set(packager "${user} <${user}@${host}>")
  endif()
endif()
string(STRIP "${packager}" packager)
set(DRAVIK_PACKAGE_MAINTAINER "${packager}"
    CACHE STRING "Name and address of whoever makes the Debian package")

# The changelog, compressed without a time stamp, as Debian keeps it.
configure_file(changelog.in changelog @ONLY)
set(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${debian_changelog}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog VERBATIM)
install(FILES ${debian_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
