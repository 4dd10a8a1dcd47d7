# Warnings for the project's own targets (not for third-party headers).
function(vantor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # QCoro's awaiters trip this false positive on g++ 12.
    target_compile_options(${target} PRIVATE -Wno-mismatched-new-delete -Wno-dangling-reference)
    # In a unity build each source is included by a generated one, so g++
    # takes types in anonymous namespaces for ones in a header.
    if(CMAKE_UNITY_BUILD)
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# A QtTest class registered with CTest, with a time limit, the offscreen platform and a data
# folder in the build tree (backups never go to the user's). The classes of one folder of tests
# are linked into one executable, tests_<folder>, built from their sources together; CTest runs
# each as `tests_<folder> <name>`, where <name> is its source's base name and the class ends in
# VANTOR_TEST_MAIN or VANTOR_TEST_GUILESS_MAIN (tests/support/test_suite.h). DEFINITIONS,
# INCLUDES and DEPENDS apply to the folder's executable. OWN_MAIN: a test with a main of its own
# (Qt Quick Test) is an executable of its own, named <name>.
function(vantor_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT" "SOURCES;LIBS;DEFINITIONS;INCLUDES;DEPENDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(suite tests_${folder})
  if(ARG_OWN_MAIN)
    set(suite ${name})
    add_executable(${suite} ${ARG_SOURCES})
    target_link_libraries(${suite} PRIVATE Qt6::Test vantor_test_support)
    vantor_warnings(${suite})
  elseif(NOT TARGET ${suite})
    add_executable(${suite} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
    target_link_libraries(${suite} PRIVATE Qt6::Test vantor_test_support)
    vantor_warnings(${suite})
  endif()
  if(NOT ARG_OWN_MAIN)
    target_sources(${suite} PRIVATE ${ARG_SOURCES})
  endif()
  target_link_libraries(${suite} PRIVATE ${ARG_LIBS})
  if(ARG_DEFINITIONS)
    target_compile_definitions(${suite} PRIVATE ${ARG_DEFINITIONS})
  endif()
  if(ARG_INCLUDES)
    target_include_directories(${suite} PRIVATE ${ARG_INCLUDES})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${suite} ${ARG_DEPENDS})
  endif()
  if(ARG_OWN_MAIN)
    add_test(NAME ${name} COMMAND ${suite})
  else()
    add_test(NAME ${name} COMMAND ${suite} ${name})
  endif()
  # Each test keeps its files (backups, history, trial records) in a folder of
  # its own, emptied at the start of every run, so neither an earlier run's
  # files nor a test running beside it change what a screen lists.
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} FIXTURES_REQUIRED test_data
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=vantor.*=false;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${name}")
endfunction()
