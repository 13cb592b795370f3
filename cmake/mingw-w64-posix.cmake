# The cross build for Windows with the posix thread variant of mingw-w64,
# which has std::mutex (GoogleTest needs it). Included by the toolchain file
# of each architecture, which sets CMAKE_SYSTEM_PROCESSOR, KARDO_MINGW_TRIPLE
# and KARDO_WINE_ARCH first.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER   ${KARDO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARDO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${KARDO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KARDO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Every Windows test executable runs under the Wine of its architecture, in
# that architecture's prefix, through the project's wrapper.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run --arch ${KARDO_WINE_ARCH})
