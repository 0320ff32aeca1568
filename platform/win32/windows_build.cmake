# The Windows build, cross-compiled with mingw-w64 (cmake/mingw-w64.cmake): the platform-free
# layers, the Win32 platform, dravik.exe and dravik-sim.exe, and the suites that run under wine.
add_subdirectory(ports)
add_subdirectory(game)
add_subdirectory(render)
add_subdirectory(replay)
add_subdirectory(store)
add_subdirectory(sound)
add_subdirectory(shell)
add_subdirectory(resources)
# The pictures are drawn in memory by the art's own code; only its plain C++ library is built.
add_subdirectory(tools/art EXCLUDE_FROM_ALL)
add_subdirectory(platform/files)
add_subdirectory(platform/headless)
add_subdirectory(platform/win32/files)
add_subdirectory(platform/win32)
add_subdirectory(sim)
add_subdirectory(platform/win32/packaging)

if(BUILD_TESTING)
  add_subdirectory(tests/win32)
endif()
