# ArsciiGTestFromSource.cmake - GoogleTest and GoogleMock built for the target from Debian's sources
# (package googletest), for a cross build where no GoogleTest library for the target is installed. They
# name themselves GTest::gtest, GTest::gmock and GTest::gtest_main, as find_package(GTest) would.
set(ARSCII_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's source folder")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ARSCII_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
