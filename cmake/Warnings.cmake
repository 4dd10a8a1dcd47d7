# Warnings for the project's own targets (not for third-party headers).
function(vantor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # QCoro's awaiters trip this false positive on g++ 12.
    target_compile_options(${target} PRIVATE -Wno-mismatched-new-delete -Wno-dangling-reference)
  endif()
endfunction()

# A QtTest executable registered with CTest, with a time limit, the offscreen platform and a
# data folder in the build tree (backups never go to the user's).
function(vantor_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test vantor_test_support ${ARG_LIBS})
  vantor_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=vantor.*=false;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data")
endfunction()
