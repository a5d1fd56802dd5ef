// environment_posix.cpp - this process's environment on a POSIX system.
#include "environment.hpp"

#include <cstdlib>

bool testing_support::set_environment(const char *name, const char *value) { return setenv(name, value, 1) == 0; }

bool testing_support::unset_environment(const char *name) { return unsetenv(name) == 0; }
