# zel_folder_globs(<out> <patterns> [dirs...]): the glob expressions of
# `patterns` in the calling folder and in each of its subfolders `dirs`.
function(zel_folder_globs out patterns)
  set(globs)
  foreach(pattern IN LISTS patterns)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    foreach(dir IN LISTS ARGN)
      list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${pattern})
    endforeach()
  endforeach()
  set(${out} ${globs} PARENT_SCOPE)
endfunction()

# zel_unity_groups(<target> <sources>...): most of a source's compile time
# goes to the same headers, so the sanitized test tree compiles the target's sources
# a group at a time, in groups whose sources name nothing alike at file scope
# (tools/unity_groups.py).
function(zel_unity_groups target)
  execute_process(COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/unity_groups.py ${ARGN}
                  OUTPUT_VARIABLE groups COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" groups "${groups}")
  string(REPLACE "\n" ";" groups "${groups}")
  foreach(entry IN LISTS groups)
    string(REGEX MATCH "^(.*)=([0-9]+)$" _ "${entry}")
    set_source_files_properties(${CMAKE_MATCH_1} PROPERTIES UNITY_GROUP ${target}_${CMAKE_MATCH_2})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # The compiler warns of a type that uses a file's anonymous namespace
  # inside a header's template; in a group every source is included as if
  # it were a header. Each grouped source also compiles alone in a tree
  # that tools/run_tests.sh builds (a library's in the program tree, a
  # test's in the sanitized tree), where the warning stays on.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# zel_library(<name> [DIRS ...] [DEPS ...]): a static library of every
# non-test source in the calling folder and in the subfolders DIRS names (new
# files are picked up without editing the list). Other subfolders are not
# searched, so test-only code in testing/ never enters it.
function(zel_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  zel_folder_globs(globs "*.cpp;*.h" ${ARG_DIRS})
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "_probe\\.cpp$")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(${name} STATIC ${sources})
    if(ZEL_UNITY_LIBS)
      zel_unity_groups(${name} ${cpp_sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# zel_tests(<label> [DIRS ...] DEPS ...): one test program of every *_test.cpp
# in the calling folder and in the subfolders DIRS names, registered with
# CTest under the folder's label. MAIN names a test main of the folder's own
# in place of gtest_main; NAME names the program where several folders share
# one label (default <label>_tests).
function(zel_tests label)
  if(NOT ZEL_BUILD_TESTS)
    return()
  endif()
  # The ThreadSanitizer tree runs the host's tests only.
  if(ZEL_TSAN AND NOT label STREQUAL "host")
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAIN;NAME" "DIRS;DEPS;ENV" ${ARGN})
  zel_folder_globs(globs "*_test.cpp" ${ARG_DIRS})
  file(GLOB tests CONFIGURE_DEPENDS ${globs})
  if(NOT tests)
    return()
  endif()
  set(target ${label}_tests)
  if(ARG_NAME)
    set(target ${ARG_NAME})
  endif()
  if(ARG_MAIN)
    add_executable(${target} ${tests} ${ARG_MAIN})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} zel_testing GTest::gtest GTest::gmock)
  else()
    add_executable(${target} ${tests})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} zel_testing GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  if(ZEL_UNITY_TESTS)
    zel_unity_groups(${target} ${tests})
  endif()
  # Under the sanitizers a test source compiles in half the time without the
  # optimiser, and its code is thin: the libraries it tests keep theirs.
  if(ZEL_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  target_compile_definitions(${target} PRIVATE
    ZEL_BIN_DIR="${ZEL_BIN_DIR}" ZEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # A window test program run by hand picks the screen CTest gives it.
  foreach(var IN LISTS ARG_ENV)
    if(var MATCHES "^QT_QPA_PLATFORM=(.*)$")
      target_compile_definitions(${target} PRIVATE ZEL_TEST_QPA_PLATFORM="${CMAKE_MATCH_1}")
    endif()
  endforeach()
  # The discovery passes the properties on as a list through three layers of
  # CMake code, each of which unescapes once: the variables of the one
  # ENVIRONMENT value are joined with a semicolon escaped for all three, or
  # only the first would reach the tests.
  set(zel_test_env "TZ=Asia/Shanghai" "QT_QPA_PLATFORM=offscreen" "ZEL_SHELL_OPEN=off" ${ARG_ENV})
  list(JOIN zel_test_env "\\\\\\\\\\\\\\;" zel_test_env)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label}
               ENVIRONMENT "${zel_test_env}"
               TIMEOUT 300)
endfunction()
