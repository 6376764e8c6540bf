/*
 * Fixes one slot order of _CErrorHandler and gives it to three builds. CORVANE_ORDER_A names the
 * member macros of ComErrorHandlerMembers.h in slot order. CORVANE_INTERFACE_OF_ORDER expands that
 * single list twice: once into pure virtual functions, whose declaration order decides which
 * vtable slot each member takes after IDispatch's, and once into the rows of the interface's
 * table. CORVANE_BUILD_NAMESPACE then makes CorvaneA, Corvane5A and Corvane5 each alias
 * _CErrorHandler to the template instantiated with its own build, so the three share one layout
 * but stay distinct types, each with its build's IID. Moving, adding or dropping a name shifts
 * every later slot and breaks clients compiled against these builds.
 */
#pragma once
// What an early-bound client of CorvaneA, Corvane5A or Corvane5 compiles
// against: _CErrorHandler with its members in the slots these builds give
// them (after the members of IDispatch).

#include "runtime/client/ComErrorHandlerMembers.h"

// clang-format off
#define CORVANE_ORDER_A(X)                                                                         \
    CORVANE_MEMBER_get_ErrorClient(X) CORVANE_MEMBER_let_ErrorClient(X)                            \
    CORVANE_MEMBER_set_ErrorClient(X) CORVANE_MEMBER_let_DebugMode(X)                              \
    CORVANE_MEMBER_get_DebugMode(X) CORVANE_MEMBER_let_AllowRetry(X)                               \
    CORVANE_MEMBER_get_AllowRetry(X) CORVANE_MEMBER_CacheInlineError(X)                            \
    CORVANE_MEMBER_Initialize(X) CORVANE_MEMBER_PropagateError(X)                                  \
    CORVANE_MEMBER_ForcePropagateError(X) CORVANE_MEMBER_HandleError(X)                            \
    CORVANE_MEMBER_HandleAPIError(X) CORVANE_MEMBER_CacheAPIError(X)                               \
    CORVANE_MEMBER_CheckLastAPIError(X) CORVANE_MEMBER_CheckAPIReturnValue(X)                      \
    CORVANE_MEMBER_CheckInlineError(X) CORVANE_MEMBER_InlineError(X)                               \
    CORVANE_MEMBER_LastAPIError(X) CORVANE_MEMBER_LastExceptionCode(X)                             \
    CORVANE_MEMBER_APIReturnValue(X)                                                               \
    CORVANE_MEMBER_get_CustomFrameCaption(X) CORVANE_MEMBER_let_CustomFrameCaption(X)              \
    CORVANE_MEMBER_get_CustomCaption(X) CORVANE_MEMBER_let_CustomCaption(X)                        \
    CORVANE_MEMBER_get_CustomToolTip(X) CORVANE_MEMBER_let_CustomToolTip(X)                        \
    CORVANE_MEMBER_get_ShowCustom(X) CORVANE_MEMBER_let_ShowCustom(X)                              \
    CORVANE_MEMBER_get_AllowRemarks(X) CORVANE_MEMBER_let_AllowRemarks(X)                          \
    CORVANE_MEMBER_get_AutoRetry(X) CORVANE_MEMBER_let_AutoRetry(X)                                \
    CORVANE_MEMBER_get_RetryInterval(X) CORVANE_MEMBER_let_RetryInterval(X)                        \
    CORVANE_MEMBER_get_RetryLimit(X) CORVANE_MEMBER_let_RetryLimit(X)                              \
    CORVANE_MEMBER_get_ComponentName(X) CORVANE_MEMBER_let_ComponentName(X)                        \
    CORVANE_MEMBER_let_LogPath(X) CORVANE_MEMBER_get_LogPath(X)                                    \
    CORVANE_MEMBER_let_LogFile(X) CORVANE_MEMBER_get_LogFile(X)                                    \
    CORVANE_MEMBER_let_TracePath(X) CORVANE_MEMBER_get_TracePath(X)                                \
    CORVANE_MEMBER_let_TraceFile(X) CORVANE_MEMBER_get_TraceFile(X)                                \
    CORVANE_MEMBER_get_DefaultErrorDescription(X) CORVANE_MEMBER_let_DefaultErrorDescription(X)    \
    CORVANE_MEMBER_get_DefaultErrorSuggestion(X) CORVANE_MEMBER_let_DefaultErrorSuggestion(X)      \
    CORVANE_MEMBER_get_DefaultErrorNotes(X) CORVANE_MEMBER_let_DefaultErrorNotes(X)                \
    CORVANE_MEMBER_TraceExit(X) CORVANE_MEMBER_TraceEnter(X) CORVANE_MEMBER_TraceString(X)         \
    CORVANE_MEMBER_get_Trace(X) CORVANE_MEMBER_let_Trace(X)                                        \
    CORVANE_MEMBER_get_TraceProcedures(X) CORVANE_MEMBER_let_TraceProcedures(X)                    \
    CORVANE_MEMBER_get_TraceIndent(X) CORVANE_MEMBER_let_TraceIndent(X)                            \
    CORVANE_MEMBER_get_TraceEnterPrefix(X) CORVANE_MEMBER_let_TraceEnterPrefix(X)                  \
    CORVANE_MEMBER_get_TraceExitPrefix(X) CORVANE_MEMBER_let_TraceExitPrefix(X)                    \
    CORVANE_MEMBER_LogString(X)                                                                    \
    CORVANE_MEMBER_get_Silent(X) CORVANE_MEMBER_let_Silent(X)                                      \
    CORVANE_MEMBER_get_BaseErrorNumber(X) CORVANE_MEMBER_let_BaseErrorNumber(X)                    \
    CORVANE_MEMBER_ThrowError(X)                                                                   \
    CORVANE_MEMBER_get_UseMessageBox(X) CORVANE_MEMBER_let_UseMessageBox(X)                        \
    CORVANE_MEMBER_LogData(X) CORVANE_MEMBER_HandleException(X)
// clang-format on

namespace corvane {

// Expands only to the template _CErrorHandlerA<B>; nothing is instantiated until a build names it
// below. The list does not keep get before let. let_DebugMode and let_AllowRetry come before their
// gets, and so do the lets of LogPath, LogFile, TracePath and TraceFile. TraceExit precedes
// TraceEnter, and the UseMessageBox pair sits after ThrowError. These positions must stay as
// written, since each one is a slot an existing client calls by index.
CORVANE_INTERFACE_OF_ORDER(_CErrorHandlerA, CORVANE_ORDER_A)
CORVANE_BUILD_NAMESPACE(CorvaneA, _CErrorHandlerA)
CORVANE_BUILD_NAMESPACE(Corvane5A, _CErrorHandlerA)
CORVANE_BUILD_NAMESPACE(Corvane5, _CErrorHandlerA)

} // namespace corvane
