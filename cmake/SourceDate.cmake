# The date a reproducible build writes wherever a tool would write the time of the build or a
# file's modification time (the embedded pictures, the files in the package): the
# SOURCE_DATE_EPOCH of the environment, else the time of the checkout's last commit. Two clean
# builds of one commit then give the same bytes without anything set by hand.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(DRAVIK_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE DRAVIK_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
endif()
if(NOT DRAVIK_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(STATUS "No SOURCE_DATE_EPOCH and no commit to take it from: "
                 "the build writes the files' own dates")
  set(DRAVIK_SOURCE_DATE_EPOCH "")
endif()
