# ArsciiInstall.cmake - the CMake package and the pkg-config file a compiler links programs with.
include(CMakePackageConfigHelpers)

# Each library outside the project a unit may link: the line that finds it for a program's CMake, and its
# pkg-config module. The package declares only those this build's units link (a Windows build links none).
set(ARSCII_DEPENDENCY_TABLE
  "SDL2::SDL2|find_dependency(SDL2)|sdl2"
  "SDL2_ttf::SDL2_ttf|find_dependency(SDL2_ttf)|SDL2_ttf"
  "SDL2_image::SDL2_image|find_dependency(SDL2_image)|SDL2_image"
  "SDL2_mixer::SDL2_mixer|find_dependency(SDL2_mixer)|SDL2_mixer"
  "SDL2_net::SDL2_net|find_dependency(SDL2_net)|SDL2_net"
  "PkgConfig::FRIBIDI|pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)|fribidi"
  "PkgConfig::HARFBUZZ|pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)|harfbuzz"
  "Freetype::Freetype|find_dependency(Freetype)|freetype2")

# Sets ARSCII_FIND_DEPENDENCIES (the config file's lines) and ARSCII_PC_REQUIRES (the .pc file's modules).
function(_arscii_declared_dependencies)
  get_property(targets GLOBAL PROPERTY ARSCII_EXPORTED_TARGETS)
  set(linked "")
  foreach(t IN LISTS targets)
    get_target_property(links ${t} LINK_LIBRARIES)  # private ones too: a static library needs them linked
    list(APPEND linked ${links})
  endforeach()
  set(lines "")
  set(modules "")
  foreach(row IN LISTS ARSCII_DEPENDENCY_TABLE)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 dependency)
    list(GET row 1 line)
    list(GET row 2 module)
    if(dependency IN_LIST linked)
      if(line MATCHES "^pkg_check_modules" AND NOT "find_dependency(PkgConfig)" IN_LIST lines)
        list(APPEND lines "find_dependency(PkgConfig)")
      endif()
      list(APPEND lines "${line}")
      list(APPEND modules ${module})
    endif()
  endforeach()
  list(JOIN lines "\n" lines)
  list(JOIN modules " " modules)
  set(ARSCII_FIND_DEPENDENCIES "${lines}" PARENT_SCOPE)
  set(ARSCII_PC_REQUIRES "${modules}" PARENT_SCOPE)
endfunction()
_arscii_declared_dependencies()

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
