# ArsciiInstall.cmake - the CMake package and the pkg-config file a compiler links programs with.
include(CMakePackageConfigHelpers)

set(ARSCII_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ArsciiRuntime)
install(EXPORT ArsciiRuntimeTargets NAMESPACE ArsciiRuntime:: DESTINATION ${ARSCII_CMAKE_DIR})
configure_package_config_file(cmake/ArsciiRuntimeConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ArsciiRuntimeConfig.cmake INSTALL_DESTINATION ${ARSCII_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ArsciiRuntimeConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ArsciiRuntimeConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/ArsciiRuntimeConfigVersion.cmake
        DESTINATION ${ARSCII_CMAKE_DIR})

# pkg-config: one package with every unit, relocatable; the libraries are static, so their
# dependencies are plain Requires, and a unit must come before every unit it links. That order is
# taken from the targets' own links, so it holds whatever order the folders are added in.
function(_arscii_link_order target)
  get_property(placed GLOBAL PROPERTY _ARSCII_PLACED)
  if(target IN_LIST placed)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _ARSCII_PLACED ${target})
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link IN_LIST ARSCII_TARGETS)
      _arscii_link_order(${link})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY _ARSCII_ORDER ${target})  # after every unit it links
endfunction()

get_property(ARSCII_TARGETS GLOBAL PROPERTY ARSCII_EXPORTED_TARGETS)
foreach(t IN LISTS ARSCII_TARGETS)
  _arscii_link_order(${t})
endforeach()
get_property(ARSCII_ORDER GLOBAL PROPERTY _ARSCII_ORDER)
set(ARSCII_PC_LIBS "")
foreach(t IN LISTS ARSCII_ORDER)
  list(PREPEND ARSCII_PC_LIBS "-l${t}")  # reversed: every unit ahead of the units it links
endforeach()
list(JOIN ARSCII_PC_LIBS " " ARSCII_PC_LIBS)
file(RELATIVE_PATH ARSCII_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(cmake/arscii-runtime.pc.in ${CMAKE_CURRENT_BINARY_DIR}/arscii-runtime.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/arscii-runtime.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
