# kardo-check's program: its command line, settings, output, and the
# executable. The walk and the per-document check are kardo_check_rule's.
if(NOT TARGET kardo_check_front)
  add_library(kardo_check_front STATIC
    ${CMAKE_CURRENT_LIST_DIR}/check_options.cpp
    ${CMAKE_CURRENT_LIST_DIR}/check_settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/display_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/read_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/console_output.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ordered_run.cpp
  )
  target_compile_definitions(kardo_check_front PRIVATE KARDO_PACKAGE_VERSION="${KARDO_PACKAGE_VERSION}")
  if(WIN32)
    target_sources(kardo_check_front PRIVATE ${CMAKE_CURRENT_LIST_DIR}/registry_settings_win.cpp)
    target_link_libraries(kardo_check_front PRIVATE kardo_win32_defines)
  endif()
  find_package(Threads REQUIRED)
  target_link_libraries(kardo_check_front PUBLIC Threads::Threads kardo_check_rule kardo_check_reg kardo_check_platform kardo_core
                        PRIVATE kardo_warnings kardo_hardening kardo_sanitizers)

  add_executable(kardo-check ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(kardo-check PRIVATE kardo_check_front kardo_warnings kardo_hardening kardo_sanitizers)
  # build/<preset>/bin/kardo-check in every build, where scripts/check and
  # the tests look for it.
  set_target_properties(kardo-check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(WIN32)
    # A console program with a wide command line, that needs no DLL of
    # mingw-w64's beside it.
    target_link_libraries(kardo-check PRIVATE kardo_win32_defines)
    target_link_options(kardo-check PRIVATE -static -municode -mconsole)
    # Stripped, as the DLL is, for the package; no link time, so that two
    # builds of one commit give the same bytes (scripts/package).
    target_link_options(kardo-check PRIVATE -s -Wl,--no-insert-timestamp)
  endif()
endif()
