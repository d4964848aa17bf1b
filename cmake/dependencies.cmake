# GoogleTest: the system's for the host build; for Windows, built from the
# distribution's source package with the cross compiler. Google Benchmark only
# exists for the host; the Windows benchmarks time themselves.
if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
  find_package(benchmark QUIET)
endif()
include(GoogleTest)

# A GoogleTest program. On the host its tests are discovered when the tests
# run, one CTest test each. Under an emulator, Wine or qemu-user, or under
# the sanitizers, where every process start costs, the program runs once as
# one CTest test (under Wine inside the shared test session); a failure shows
# its whole output, which names each failed test case.
function(eckenrichter_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  if(WIN32)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/threads_settled.cpp)
  endif()
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                          "${PROJECT_SOURCE_DIR}/scripts/test-session.sh;run;${CMAKE_BINARY_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    eckenrichter_in_wine_session(${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  elseif(CMAKE_CROSSCOMPILING OR ECKENRICHTER_SANITIZE)
    add_test(NAME ${name} COMMAND ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# Tests that run in the Windows tests' shared Wine session: while it is up,
# and one at a time, as their windows share its display. Tests with a prefix
# and display of their own run beside them.
function(eckenrichter_in_wine_session)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_session RESOURCE_LOCK wine_session)
endfunction()

# Labels a Windows test program "timing": it measures time (timer periods,
# ticks within a deadline), so make test runs it with the cores to itself.
function(eckenrichter_timing_test name)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set_tests_properties(${name} PROPERTIES LABELS timing)
  endif()
endfunction()
