// quit_watch.cpp - ends the viewer's display loop once the window is closed.
#include "arscii/events.hpp"
#include "fractal.hpp"

bool fractal_running = true;

bool fractal_poll_quit() {
  Event event;
  while (events_poll(&event))
    if (event.type == events_type_quit()) return true;  // what is queued behind it stays queued
  return false;
}

void fractal_watch_quit() {
  if (fractal_poll_quit()) fractal_running = false;
}
