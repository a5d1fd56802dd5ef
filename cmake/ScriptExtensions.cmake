# ScriptExtensions.cmake - run as `cmake -DINPUT=<ScriptExtensions.txt> -DOUTPUT=<header> -P ScriptExtensions.cmake`:
# turns Unicode's ScriptExtensions.txt (Debian's unicode-data) into script_extensions.hpp, the table of the
# Script_Extensions property that text layout reads (UAX #24): code point ranges, each with its set of scripts.
file(STRINGS "${INPUT}" header LIMIT_COUNT 1)
string(REGEX REPLACE "^# *" "" version "${header}")
file(STRINGS "${INPUT}" lines REGEX "^[0-9A-F]")
set(rows "")
set(count 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([0-9A-F]+)(\\.\\.([0-9A-F]+))? *; *([A-Z][a-z][a-z][a-z]( [A-Z][a-z][a-z][a-z])*) *#")
    message(FATAL_ERROR "ScriptExtensions.cmake: a line of ${INPUT} it cannot read: ${line}")
  endif()
  set(first "${CMAKE_MATCH_1}")
  set(last "${CMAKE_MATCH_3}")
  if(last STREQUAL "")
    set(last "${first}")
  endif()
  string(APPEND rows "    {0x${first}, 0x${last}, \"${CMAKE_MATCH_4}\"},\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "ScriptExtensions.cmake: no ranges in ${INPUT}")
endif()
# The file lists the ranges by their sets; the table is sorted by code point, for a binary search. Each row
# starts with its first code point in hexadecimal: sorting them by length, then as text, sorts them by value.
string(REGEX REPLACE "\n$" "" rows "${rows}")
string(REPLACE ";" "\\;" rows "${rows}")
string(REPLACE "\n" ";" rows "${rows}")
set(keyed "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "0x([0-9A-F]+)" first "${row}")
  string(LENGTH "${CMAKE_MATCH_1}" digits)
  list(APPEND keyed "${digits}${CMAKE_MATCH_1}|${row}")
endforeach()
list(SORT keyed)
set(sorted "")
foreach(row IN LISTS keyed)
  string(REGEX REPLACE "^[^|]*\\|" "" row "${row}")
  string(APPEND sorted "${row}\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// script_extensions.hpp - made by CMake (cmake/ScriptExtensions.cmake) from ${version}: the Script_Extensions
// property of Unicode (UAX #24), the scripts a character of no script of its own is used with.
#ifndef ARSCII_GRAPHICS_SCRIPT_EXTENSIONS_HPP
#define ARSCII_GRAPHICS_SCRIPT_EXTENSIONS_HPP

#include <cstdint>

namespace graphics {

struct ScriptExtension {
  uint32_t first, last;  // a range of code points
  const char *scripts;   // their scripts: ISO 15924 codes of four letters, one space between, in alphabetical order
};

// Sorted by code point; ranges do not overlap.
inline constexpr ScriptExtension kScriptExtensions[] = {
${sorted}};

}  // namespace graphics

#endif
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
