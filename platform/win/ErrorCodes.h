/*
 * Keeps each error code's name, number and message text in one X-macro list. Every includer
 * expands the list with its own macro for X, so the constants and the message table are built from
 * the same entries and cannot disagree. Here the list becomes named LONG constants. Elsewhere it
 * becomes the table that FormatMessageA searches.
 */
#pragma once
// System error codes our stand-ins return or leave in the last-error slot,
// each with the text FormatMessageA gives for it. Add a code here, with its
// text, before any stand-in returns it.

#include "platform/win/Types.h"

// Each entry is X(name, number, text). The texts carry no line end, because the expanding macro
// adds any line end it needs. Entries need not be in numeric order, since lookups scan the whole
// table. If a number appeared twice, a lookup would find only the first entry with that number. A
// text should stay free of insert markers, because FormatMessageA copies it unchanged.
#define CORVANE_SYSTEM_ERRORS(X)                                                                   \
    X(ERROR_SUCCESS, 0, "The operation completed.")                                                \
    X(ERROR_INVALID_FUNCTION, 1, "The function is not valid here.")                                \
    X(ERROR_FILE_NOT_FOUND, 2, "The file or entry cannot be found.")                               \
    X(ERROR_PATH_NOT_FOUND, 3, "The path cannot be found.")                                        \
    X(ERROR_ACCESS_DENIED, 5, "Access was denied.")                                                \
    X(ERROR_INVALID_HANDLE, 6, "The handle is not valid.")                                         \
    X(ERROR_NOT_ENOUGH_MEMORY, 8, "There is not enough memory for this operation.")                \
    X(ERROR_INVALID_DATA, 13, "The data is not valid.")                                            \
    X(ERROR_OUTOFMEMORY, 14, "The system ran out of memory.")                                      \
    X(ERROR_WRITE_FAULT, 29, "The device cannot be written to.")                                   \
    X(ERROR_READ_FAULT, 30, "The device cannot be read from.")                                     \
    X(ERROR_SHARING_VIOLATION, 32, "The file is being used by another process.")                   \
    X(ERROR_HANDLE_DISK_FULL, 39, "The disk is full.")                                             \
    X(ERROR_NOT_SUPPORTED, 50, "The request is not supported.")                                    \
    X(ERROR_FILE_EXISTS, 80, "The file exists.")                                                   \
    X(ERROR_INVALID_PARAMETER, 87, "A parameter is not valid.")                                    \
    X(ERROR_DISK_FULL, 112, "There is not enough space on the disk.")                              \
    X(ERROR_CALL_NOT_IMPLEMENTED, 120, "This function is not available on this system.")           \
    X(ERROR_INSUFFICIENT_BUFFER, 122, "The buffer passed is too small for the data.")              \
    X(ERROR_INVALID_NAME, 123, "The file name, folder name or volume label is not valid.")         \
    X(ERROR_MOD_NOT_FOUND, 126, "The library cannot be found.")                                    \
    X(ERROR_PROC_NOT_FOUND, 127, "The procedure cannot be found in the library.")                  \
    X(ERROR_DIR_NOT_EMPTY, 145, "The folder is not empty.")                                        \
    X(ERROR_BAD_PATHNAME, 161, "The path is not valid.")                                           \
    X(ERROR_BAD_FILE_TYPE, 222, "It is not a regular file.")                                       \
    X(ERROR_FILE_TOO_LARGE, 223, "It is larger than 64 MB.")                                       \
    X(ERROR_BUSY, 170, "It is in use by another program.")                                         \
    X(ERROR_ALREADY_EXISTS, 183, "It cannot be created because it already exists.")                \
    X(ERROR_FILENAME_EXCED_RANGE, 206, "The file name or extension is too long.")                  \
    X(ERROR_MORE_DATA, 234, "More data is available.")                                             \
    X(ERROR_NO_MORE_ITEMS, 259, "No more data is available.")                                      \
    X(ERROR_MR_MID_NOT_FOUND, 317, "There is no message text for this message number.")            \
    X(ERROR_FILE_SYSTEM_LIMITATION, 665, "It is too large for the file-size limit.")               \
    X(ERROR_NOACCESS, 998, "The memory location cannot be accessed.")                              \
    X(ERROR_BADDB, 1009, "The registry store is not a store this system can use.")                 \
    X(ERROR_BADKEY, 1010, "The registry key is not valid.")                                        \
    X(ERROR_CANTOPEN, 1011, "The registry key cannot be opened.")                                  \
    X(ERROR_CANTREAD, 1012, "The registry key cannot be read.")                                    \
    X(ERROR_CANTWRITE, 1013, "The registry key cannot be written.")                                \
    X(ERROR_REGISTRY_CORRUPT, 1015, "The registry store is damaged; it has been left as it is.")   \
    X(ERROR_REGISTRY_IO_FAILED, 1016, "The registry store cannot be read or written.")             \
    X(ERROR_KEY_DELETED, 1018, "The registry key has been deleted.")                               \
    X(ERROR_INVALID_WINDOW_HANDLE, 1400, "The window handle is not valid.")

namespace win {

// Turns each entry into an inline constexpr LONG in namespace win, so for example
// win::ERROR_ACCESS_DENIED is 5. The helper macro is undefined right after the expansion, which
// leaves its name free for another expansion and keeps it out of includers' code.
#define CORVANE_DEFINE_ERROR(name, code, text) inline constexpr LONG name = code;
CORVANE_SYSTEM_ERRORS(CORVANE_DEFINE_ERROR)
#undef CORVANE_DEFINE_ERROR

} // namespace win
