#pragma once
// The placeholders a template line may hold, as the writer replaces them
// (in exactly this case; any other "<%...>" stays as it is written).

#include <string_view>

namespace placeholder {

inline constexpr std::string_view kSignature = "<%Signature>";
inline constexpr std::string_view kModuleName = "<%ModuleName>";
inline constexpr std::string_view kProcName = "<%ProcName>";
inline constexpr std::string_view kProcType = "<%ProcType>";
inline constexpr std::string_view kBoundary = "<%Boundary>";
inline constexpr std::string_view kSeverity = "<%Severity>";
inline constexpr std::string_view kRetry = "<%Retry>";

} // namespace placeholder
