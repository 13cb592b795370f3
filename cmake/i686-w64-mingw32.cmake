# Cross build for 32-bit Windows (the preset windows).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KARDO_MINGW_TRIPLE i686-w64-mingw32)
set(KARDO_WINE_ARCH x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-posix.cmake)
