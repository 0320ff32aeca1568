# The core's suites built with em++ and run under node. Debian ships GoogleTest for em++ only
# as sources, so it is built here; each suite is one CTest test, run by node on the real file
# system (NODERAWFS), so that the suites' scratch folders and fixtures are the machine's own.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Node 20 fetches the .wasm file with its own fetch unless told not to.
set(DRAVIK_NODE node --no-experimental-fetch)

function(gtest_discover_tests target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  add_test(NAME ${target} COMMAND ${DRAVIK_NODE} $<TARGET_FILE:${target}>)
endfunction()

add_subdirectory(game)
add_subdirectory(render)
add_subdirectory(store)
add_subdirectory(sound)
add_subdirectory(shell)
add_subdirectory(text)
add_subdirectory(registry)
add_subdirectory(replay)

# dravik-sim under node reproduces every golden trace.
target_link_options(dravik-sim PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_test(NAME sim_golden_traces
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/sim/golden_traces.sh
                 ${PROJECT_SOURCE_DIR}/tests/sim ${DRAVIK_NODE} $<TARGET_FILE:dravik-sim>)
