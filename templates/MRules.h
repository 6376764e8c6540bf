#pragma once
// The suggestion and line-numbering rules, read from the registry once at
// start-up and written back when the user confirms the Rules dialog; and
// the default module and procedure templates of the open template file,
// kept per file with its recent-files entry.
//
// Rules live under HKCU "Software\Mirrowen\Corvane\Rizovar\Rules", one
// DWORD each; Booleans are written as -1 and 0 and read as True for any
// non-zero number.

#include "platform/vb/Error.h"

#include <cstdint>

namespace MRules {

extern std::int32_t geModSeverityDefault;
extern std::int32_t geModRetryDefault;
extern std::int32_t geSeverityDefault;
extern std::int32_t geRetryDefault;
extern std::int32_t geTraceDefault;
extern bool gbTemplatePrecedence; // True: suggest the default template over one found in code
extern bool gbSeverityPrecedence;
extern bool gbRetryPrecedence;
extern bool gbTracePrecedence;
extern bool gbBoundaryExpert; // work the boundary out from the procedure's role
extern std::int32_t geBoundaryDefault;
extern bool gbBoundaryFirewallPrecedence;
extern bool gbBoundaryPrecedence;
extern std::int32_t glLineNumberAction; // 0 insert or refresh, 1 leave, 2 remove
extern std::int32_t glLineNumberWhat;   // 0 every line, 1 every n-th line, 2 logic statements
extern std::int32_t glLineNumberInterval;
extern bool gbLineNumberSkipData;
extern bool gbLineNumberSkipEnd;
extern bool gbLineNumberSkipShort;
extern std::int32_t glLineNumberSkipShortSize;
extern bool gbSkipReadOnly;

// Default templates of the open template file; empty means no template.
extern vb::String gsDefaultModTemplate;
extern vb::String gsDefaultProcTemplate;

// Opens (creating) the Rules key, keeps it open, and reads the rules.
void Initialize();
// Reads every rule, missing ones taking their defaults.
void GetRules();
// Stores the default templates, then writes every rule.
void SetRules();
// Fills the default templates from recent-files entry 1; a name the open
// file's table lacks becomes the table's first template, when it has one.
void GetDefaultTemplates();
// Stores the default templates as properties of recent-files entry 1.
void SetDefaultTemplates();

} // namespace MRules
