#pragma once
// Registers the add-in with the development environment by its per-user
// add-in key, as the registration utility's registry method does, so that
// the environment lists it and loads it when it starts. For the run
// command and the tests, until the registration utility takes this over.

#include "platform/win/Types.h"

namespace addintools {

// Writes HKCU "Software\Microsoft\Visual Basic\6.0\Addins\CorvaneRizovar.Connect"
// with its five values; returns the first failing registry result, else 0.
win::LONG RegisterWithEnvironment();

} // namespace addintools
