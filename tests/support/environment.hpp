// environment.hpp - setting and removing this process's environment variables, one call on every system
// (environment_posix.cpp, environment_windows.cpp). SDL and its libraries read what these set.
#pragma once

namespace testing_support {

// Sets name to value, replacing what it was; false when refused. On Windows an empty value removes the
// variable, as the system holds no empty ones.
bool set_environment(const char *name, const char *value);

// Removes name; true when it is gone (or never was).
bool unset_environment(const char *name);

}  // namespace testing_support
