#pragma once
// Functions that cut, mask or classify one line of Visual Basic source.
// Nothing here parses the language: each function looks at a single line
// with fixed keyword lists and one literal rule (every double quote flips an
// inside-literal flag, so a doubled quote inside a literal keeps it open).
//
// A comment starts at the first apostrophe outside literals; a statement
// separator is ": " outside literals. The classification tests compare
// exactly against lower-case keywords and neither trim nor lower-case the
// line themselves. Continuation, labels and line numbers follow the
// language's one reading of a line (platform/vb/SourceLine.h).

#include "util/MXString.h"

namespace MXStringVB {

vb::String TrimVBComments(const vb::String& sLine);
vb::String TrimVBLiterals(const vb::String& sLine);
vb::String MaskVBLiterals(const vb::String& sLine, const vb::String& sMask);

// The line's statements, then its comment (apostrophe included) as a last
// piece when it has one; numbered from 1 like the token lists.
MXString::TokenList SplitStatements(const vb::String& sLine);

bool HasVBContinuation(const vb::String& sLine);
bool IsVBProcDataDeclaration(const vb::String& sLine);

// True when the line begins with a label (after a line number, if any);
// then `bLabelOnly` tells whether nothing but spaces follows its colon.
bool IsVBLineLabel(const vb::String& sLine, bool& bLabelOnly);

// A label as the language takes it: a letter, then letters, digits and
// underscores; or a line number of digits only.
bool IsGoodVBLabel(const vb::String& sLabel);

// Blanks out the line number a line begins with, in place; the line keeps
// its length.
void RemoveVBLineNumber(vb::String& sLine);

bool StartsVBSelectContext(const vb::String& sLine);
bool ClearsVBSelectContext(const vb::String& sLine);
bool IsVBEndStatement(const vb::String& sLine);
bool IsVBSimpleEnd(const vb::String& sLine);
bool IsVBLogicStatement(const vb::String& sLine);
bool IsVBCompilerDirective(const vb::String& sLine);

} // namespace MXStringVB
