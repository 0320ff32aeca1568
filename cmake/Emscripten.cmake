# Settings for a build with emscripten's em++ (Debian's 3.1.6, libc++ 13). The settings file
# reader catches what std::filesystem throws, so every part is built with exceptions on, and
# programs grow their memory as a native program would.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
