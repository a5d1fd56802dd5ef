// descriptors.hpp - the descriptors the server counts on: the standard streams, and one kept spare. On Windows,
// where a socket is no C runtime descriptor and has no limit of its own, each call does nothing (or refuses).
#pragma once

#include "arscii/net.hpp"

// Opens /dev/null on each of standard input, output and error that is closed, so no socket opened later
// takes one of their numbers (a client's connection on descriptor 1 would be sent the whole trace).
void descriptors_fill_standard_streams();
// Keeps one descriptor spare from now on, for turning connections away when the process has no other.
void descriptors_keep_spare();
// With the spare's descriptor, accepts one waiting connection and closes it at once, then keeps a spare
// again: a connection the process has no descriptor for is turned away instead of left waiting. False
// when there was no spare or no connection could be accepted.
bool descriptors_turn_away(TcpSocket server);
