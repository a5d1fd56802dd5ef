# ArsciiUnit.cmake - the few helpers every unit, test and benchmark folder is declared with.

set(ARSCII_WARNINGS -Wall -Wextra)
set_property(GLOBAL PROPERTY ARSCII_EXPORTED_TARGETS "")

# arscii_add_library(<target> EXPORT_NAME <name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A unit library: headers under <folder>/include, installed and exported as ArsciiRuntime::<name>.
function(arscii_add_library target)
  cmake_parse_arguments(ARG "" "EXPORT_NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  add_library(ArsciiRuntime::${ARG_EXPORT_NAME} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME} POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE ${ARSCII_WARNINGS})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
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

# arscii_add_test(<target> SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...] [SERIAL])
# A GoogleTest binary; each test case runs as its own CTest test, in its own process,
# so the process-wide state of the runtime (arena, window, static buffers) starts fresh.
function(arscii_add_test target)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${ARSCII_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(props "")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENVIRONMENT)
    # The variables go on the command line through env: discovery runs with them too.
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ARG_ENVIRONMENT}")
  endif()
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# arscii_add_benchmark(<target> SOURCES ... LIBS ...)
function(arscii_add_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${ARSCII_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
