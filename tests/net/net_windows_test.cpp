// net_windows_test.cpp - the net tests' network on Windows: the machine's own loopback.
#include <string>

#include "net_fixture.hpp"

// Windows has no network namespaces: the cases use the loopback as it is, one at a time (CMakeLists.txt), so
// no two of them meet on the fixed port.
std::string enter_test_network() { return ""; }
