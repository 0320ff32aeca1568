# Settings for a build with emscripten's em++ (Debian's 3.1.6, libc++ 13). Programs grow their
# memory as a native program would. The suites are built with exceptions on, since the code
# catches what runs out of memory and the tests look at it; the page is not: there, catching
# costs a call through JavaScript around every call that may throw, and running out of memory
# ends the page's program.
add_link_options(-sALLOW_MEMORY_GROWTH=1)
# Every browser the page is for runs 128-bit SIMD, which the playfield's loops vectorise to.
add_compile_options(-msimd128)
if(BUILD_TESTING)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
