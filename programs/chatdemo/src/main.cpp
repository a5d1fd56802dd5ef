// main.cpp - the entry of chatdemo.
#include "chat.hpp"

// The server returns only when it could not start or could no longer wait on its sockets.
int main() {
  chat_run();
  return 1;
}
