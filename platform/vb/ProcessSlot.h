#pragma once
// Marks a variable that the program and every library it loads share: the
// program exports its definition, and the libraries' own copies give way
// to it (see this folder's CMakeLists.txt). Everything else in this
// library is private to the program or library that links it.
#define CORVANE_PROCESS_SLOT extern "C" __attribute__((visibility("default")))
