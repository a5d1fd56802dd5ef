# ArsciiVersion.cmake - the public header <arscii/version.h>, written from the project's VERSION and served with the
# text core, which every program links.
set(ARSCII_GENERATED_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/generated/include)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${ARSCII_GENERATED_INCLUDE}/arscii/version.h @ONLY)
target_include_directories(arscii_text PUBLIC $<BUILD_INTERFACE:${ARSCII_GENERATED_INCLUDE}>)
install(FILES ${ARSCII_GENERATED_INCLUDE}/arscii/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/arscii)
