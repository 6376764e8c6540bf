#pragma once
// The integer names the system's Windows calls are written with, sized as on
// the 32-bit platform the code was designed for.

#include <cstdint>

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using UINT = std::uint32_t;
using CHAR = char;
using INT = std::int32_t;
// A window: 0 is none. Handles are small numbers a program hands out for
// its own windows.
using HWND = std::int32_t;

} // namespace win
