# Cross build for 64-bit Windows (the preset windows64), from the same
# sources, .def and resources as the 32-bit one.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KARDO_MINGW_TRIPLE x86_64-w64-mingw32)
set(KARDO_WINE_ARCH x64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-posix.cmake)
