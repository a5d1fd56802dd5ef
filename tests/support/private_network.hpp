// private_network.hpp - puts a test process in a network namespace of its own, loopback up.
#pragma once

#include <string>

// Moves the calling process (and every child it forks later) into a fresh network namespace and
// brings its loopback interface up, so fixed ports never meet anything else on the machine.
// Call it before any thread is started. Returns "" on success, otherwise why it was not possible.
std::string enter_private_network();
