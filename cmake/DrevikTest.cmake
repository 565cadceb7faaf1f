# drevik_test(<area> <libraries>... [JAVAC <gtest filter>]): one GoogleTest executable
# test_<area> from every .cpp in the calling folder. The tests that the JAVAC filter names
# (those that compile or run Java) get the ctest label "javac-<area>", all others "unit-<area>":
# `ctest --preset unit` is the fast run, `-L javac` the Java one, `-L -generator$` one area.
# Tests find the build's files through these definitions:
#   DREVIK_BIN_DIR      the program, its resource library and stdole2.tlb
#   DREVIK_FIXTURE_DIR  type libraries compiled from tests/fixtures
#   DREVIK_SOURCE_DIR   the source tree (expected texts, Java stubs)
function(drevik_test area)
  cmake_parse_arguments(PARSE_ARGV 1 _t "" "JAVAC" "")
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${area} ${_sources})
  target_link_libraries(test_${area} PRIVATE ${_t_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_link_libraries(test_${area} PRIVATE drevik_testsupport)
  target_compile_definitions(test_${area} PRIVATE
    DREVIK_BIN_DIR="${DREVIK_BIN_DIR}"
    DREVIK_FIXTURE_DIR="${DREVIK_FIXTURE_DIR}"
    DREVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(test_${area} drevik_runtime_files drevik_fixtures)
  if(_t_JAVAC)
    gtest_discover_tests(test_${area} TEST_FILTER "${_t_JAVAC}" DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300 LABELS javac-${area})
    gtest_discover_tests(test_${area} TEST_FILTER "-${_t_JAVAC}" DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300 LABELS unit-${area})
  else()
    gtest_discover_tests(test_${area} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS unit-${area})
  endif()
endfunction()
