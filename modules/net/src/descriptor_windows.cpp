// descriptor_windows.cpp - the calls made on a socket's own descriptor, with Winsock.
