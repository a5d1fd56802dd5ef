# ArsciiUnit.cmake - the few helpers every unit, test and benchmark folder is declared with.

set(ARSCII_WARNINGS -Wall -Wextra)
set_property(GLOBAL PROPERTY ARSCII_EXPORTED_TARGETS "")

# arscii_add_library(<target> EXPORT_NAME <name> | INTERNAL  SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A unit library: headers under <folder>/include, installed and exported as ArsciiRuntime::<name>.
# INTERNAL: a program's own library, its headers under <folder>/src, neither installed nor exported.
function(arscii_add_library target)
  cmake_parse_arguments(ARG "INTERNAL" "EXPORT_NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${ARSCII_WARNINGS})
  # SDL.h renames main on Windows, for a program's entry; a library has no entry, and members named main.
  target_compile_definitions(${target} PRIVATE SDL_MAIN_HANDLED)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(ARG_INTERNAL)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
    return()
  endif()
  add_library(ArsciiRuntime::${ARG_EXPORT_NAME} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME} POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${target} EXPORT ArsciiRuntimeTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  set_property(GLOBAL APPEND PROPERTY ARSCII_EXPORTED_TARGETS ${target})
endfunction()

# arscii_add_program(<target> SOURCES ... LIBS ...)
function(arscii_add_program target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${ARSCII_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# arscii_add_test(<target> SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...] [EMULATOR ...] [SERIAL] [HEADLESS])
# A GoogleTest binary; each test case runs as its own CTest test, in its own process,
# so the process-wide state of the runtime (arena, window, static buffers) starts fresh.
# HEADLESS (tests and benchmarks alike): SDL runs without a display, a sound device or a session bus. The
# settings are made before main by tests/support/headless.cpp, so the binary behaves the same under CTest,
# during test discovery and when run by hand.
function(arscii_add_test target)
  cmake_parse_arguments(ARG "SERIAL;HEADLESS" "" "SOURCES;LIBS;LABELS;ENVIRONMENT;EMULATOR" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${ARSCII_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_HEADLESS)
    target_link_libraries(${target} PRIVATE arscii_test_headless)
  endif()
  set(props "")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENVIRONMENT)
    # The variables go on the command line through env: discovery runs with them too. A Windows test is
    # then run by the toolchain's emulator, Wine, which hands them on to the program.
    set_target_properties(${target} PROPERTIES
      CROSSCOMPILING_EMULATOR "env;${ARG_ENVIRONMENT};${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
  if(ARG_EMULATOR)  # a cross build's test run otherwise than the rest (cmake/mingw-w64.cmake)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_EMULATOR}")
  endif()
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# arscii_add_benchmark(<target> SOURCES ... LIBS ... [HEADLESS])
function(arscii_add_benchmark target)
  cmake_parse_arguments(ARG "HEADLESS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${ARSCII_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} arscii_bench_support)
  if(ARG_HEADLESS)
    target_link_libraries(${target} PRIVATE arscii_test_headless)
  endif()
endfunction()
