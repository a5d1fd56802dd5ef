// descriptors_windows.cpp - the standard streams and the spare descriptor on Windows, where neither is needed.
#include "descriptors.hpp"

// A socket is a Winsock handle, never one of the C runtime's descriptors: no connection can take the number
// of a closed standard stream, so none is filled.
void descriptors_fill_standard_streams() {}

// Windows sets a process no limit of sockets short of its memory: accepting never fails for want of a
// descriptor, and no spare is kept for turning connections away.
void descriptors_keep_spare() {}

bool descriptors_turn_away(TcpSocket) { return false; }
