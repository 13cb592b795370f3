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
