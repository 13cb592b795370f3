# kardo-check's command line, settings and display of text, as units; and
# the program itself on a small tree, natively.
kardo_check_test(test_check_options ${CMAKE_CURRENT_LIST_DIR}/test_check_options.cpp)
target_link_libraries(test_check_options PRIVATE kardo_check_front)
kardo_check_test(test_check_settings ${CMAKE_CURRENT_LIST_DIR}/test_check_settings.cpp)
target_link_libraries(test_check_settings PRIVATE kardo_check_front)

if(NOT WIN32)
  add_test(NAME test_kardo_check COMMAND ${CMAKE_CURRENT_LIST_DIR}/test_kardo_check.sh $<TARGET_FILE:kardo-check>)
  set_tests_properties(test_kardo_check PROPERTIES TIMEOUT 300)
endif()

if(WIN32)
  # kardo-check.exe with the real registry of the Wine prefix: the settings
  # key is the DLL's, so the test takes its turn with theirs.
  add_executable(test_kardo_check_registry ${CMAKE_CURRENT_LIST_DIR}/test_kardo_check_registry.cpp
                 ${PROJECT_SOURCE_DIR}/tests/unit/unit_test_main.cpp)
  target_link_libraries(test_kardo_check_registry PRIVATE gtest kardo_warnings kardo_win32_defines)
  target_link_options(test_kardo_check_registry PRIVATE -static)
  add_dependencies(test_kardo_check_registry kardo-check)
  add_test(NAME test_kardo_check_registry COMMAND test_kardo_check_registry)
  set_tests_properties(test_kardo_check_registry PROPERTIES TIMEOUT 300 RESOURCE_LOCK kardo_settings_key)
endif()
