# ArsciiProgramFolder.cmake - Windows: every program of the build in one folder, bin/, beside the DLLs they import
# and the fonts that ship with them, as a Windows user unpacks it (Windows looks for a program's DLLs in its folder).
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
file(GLOB ARSCII_WINDOWS_DLLS ${ARSCII_WINDOWS_LIBRARIES}/bin/*.dll)
if(NOT ARSCII_WINDOWS_DLLS)
  message(FATAL_ERROR "No DLLs in ${ARSCII_WINDOWS_LIBRARIES}/bin: set ARSCII_WINDOWS_LIBRARIES to what "
                      "scripts/windows_libraries.sh prints")
endif()
file(COPY ${ARSCII_WINDOWS_DLLS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(COPY ${ARSCII_SHIPPED_FONTS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts)
install(FILES ${ARSCII_WINDOWS_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ARSCII_SHIPPED_FONTS} DESTINATION ${CMAKE_INSTALL_BINDIR}/fonts)
