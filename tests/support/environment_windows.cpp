// environment_windows.cpp - this process's environment on Windows.
#include "environment.hpp"

#include <cstdlib>

// _putenv_s changes the C library's copy, which getenv reads (SDL_mixer's Timidity among others), and the
// system's, which GetEnvironmentVariable reads; the DLLs share the C library with the program.
bool testing_support::set_environment(const char *name, const char *value) { return _putenv_s(name, value) == 0; }

bool testing_support::unset_environment(const char *name) { return _putenv_s(name, "") == 0; }
