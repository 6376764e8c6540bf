#pragma once
// The add-in's own registry key: every key of the add-in lies under it in
// HKEY_CURRENT_USER, each window's and module's under its own name.

namespace MXRegistry {

inline constexpr const char* kRizovarKey = "Software\\Mirrowen\\Corvane\\Rizovar\\";

} // namespace MXRegistry
