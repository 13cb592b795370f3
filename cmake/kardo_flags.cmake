# The flags of the tree as INTERFACE targets: a target links the ones it
# needs, and each flag is written here once.

# Warnings of the project's own code (not of GoogleTest's).
add_library(kardo_warnings INTERFACE)
target_compile_options(kardo_warnings INTERFACE -Wall -Wextra)
if(KARDO_WERROR)
  target_compile_options(kardo_warnings INTERFACE -Werror)
endif()

# The DLL's hardening: stack canaries and checked string calls, both from
# mingw-w64's libssp, which -static links in; the link option brings libssp
# to every executable that links hardened code. Empty in the native build,
# whose checks are the sanitizers'.
add_library(kardo_hardening INTERFACE)
if(WIN32)
  target_compile_options(kardo_hardening INTERFACE -fstack-protector-strong -D_FORTIFY_SOURCE=2)
  target_link_options(kardo_hardening INTERFACE -fstack-protector-strong)
endif()

# The Windows headers as every Win32 unit of the tree includes them.
add_library(kardo_win32_defines INTERFACE)
target_compile_definitions(kardo_win32_defines INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# The native build's sanitizers, for the core, its unit tests and fuzzers;
# off in a native release build (the checker's, for a shop's CI).
option(KARDO_SANITIZE "Build the native targets under ASan and UBSan" ON)
add_library(kardo_sanitizers INTERFACE)
# ThreadSanitizer instead (the tsan preset), for kardo-check's threads: it
# cannot be combined with ASan.
option(KARDO_SANITIZE_THREAD "Build the native targets under TSan instead" OFF)
if(NOT WIN32 AND KARDO_SANITIZE_THREAD)
  set(sanitize -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(kardo_sanitizers INTERFACE ${sanitize})
  target_link_options(kardo_sanitizers INTERFACE ${sanitize})
elseif(NOT WIN32 AND KARDO_SANITIZE)
  set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kardo_sanitizers INTERFACE ${sanitize})
  target_link_options(kardo_sanitizers INTERFACE ${sanitize})
endif()
