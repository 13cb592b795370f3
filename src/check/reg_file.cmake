# kardo-check's reader of registry export files (--settings FILE.reg), in a
# library of its own: the program and its tests link it.
if(NOT TARGET kardo_check_reg)
  add_library(kardo_check_reg STATIC ${CMAKE_CURRENT_LIST_DIR}/reg_file.cpp)
  target_link_libraries(kardo_check_reg PUBLIC kardo_check_platform)
  target_link_libraries(kardo_check_reg PRIVATE kardo_warnings kardo_hardening kardo_sanitizers)
endif()
