# mingw-w64.cmake - toolchain file: Windows console programs from Debian's MinGW-w64 (posix threads
# variant), run under Wine. 32-bit (i686), the system's own platform, unless ARSCII_WINDOWS_ARCH says
# x86_64: the same code as 64-bit Windows programs, for machines whose kernel runs no 32-bit code.
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake [-DARSCII_WINDOWS_ARCH=x86_64]
set(ARSCII_WINDOWS_ARCH i686 CACHE STRING "Windows target: i686 (32-bit) or x86_64 (64-bit)")
set_property(CACHE ARSCII_WINDOWS_ARCH PROPERTY STRINGS i686 x86_64)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARSCII_WINDOWS_ARCH)

set(ARSCII_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_FILE})  # whole, for the package test's consumer
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ARSCII_WINDOWS_ARCH})
set(_mingw ${ARSCII_WINDOWS_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime, the threads library and libgcc linked in: each program runs on its own, as one .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Programs built here run under Wine, in a prefix of this build folder's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wine sh ${CMAKE_CURRENT_LIST_DIR}/wine.sh ${ARSCII_WINDOWS_ARCH})
# A test that shows a real window runs with this one instead: on a private X server, alone (RUN_SERIAL), in a
# prefix of its own, whose Wine server ends with each program (the headless tests' server may be kept running).
set(ARSCII_WINDOWED_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-windowed sh ${CMAKE_CURRENT_LIST_DIR}/wine_xvfb.sh ${ARSCII_WINDOWS_ARCH})

# The SDL family, FreeType, HarfBuzz and FriBidi built for Windows by scripts/windows_libraries.sh: found
# there by CMake and by pkg-config.
set(ARSCII_WINDOWS_LIBRARIES "" CACHE PATH "Prefix of the Windows libraries scripts/windows_libraries.sh built")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARSCII_WINDOWS_LIBRARIES)
if(ARSCII_WINDOWS_LIBRARIES)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ARSCII_WINDOWS_LIBRARIES})
  set(ENV{PKG_CONFIG_LIBDIR} ${ARSCII_WINDOWS_LIBRARIES}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
