# The project's own root, so that it builds the same as the top project or under another
# project's add_subdirectory.
get_filename_component(ISLANDS_ROOT_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# One library per folder: every .cpp below DIR (not recursing into sub-libraries is the
# caller's business; folders here are flat).
function(islands_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ISLANDS_ROOT_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test program per folder under tests/, each test discovered by ctest.
function(islands_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ISLANDS_SOURCE_DIR="${ISLANDS_ROOT_DIR}"
    ISLANDS_FIXTURES_DIR="${ISLANDS_ROOT_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${ISLANDS_ROOT_DIR}
    PROPERTIES ENVIRONMENT "ISLANDS_TEST=1")
endfunction()

function(islands_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE ISLANDS_SOURCE_DIR="${ISLANDS_ROOT_DIR}"
    ISLANDS_BENCH_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
