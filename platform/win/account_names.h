// The names of the user and of the computer, as the system reports them.
#pragma once

#include "platform/win/types.h"

inline constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

// *size: room in characters. On success the name and a terminator are copied and *size is the
// characters copied with the terminator; when it does not fit, FALSE with
// ERROR_INSUFFICIENT_BUFFER and *size the room needed. The login name of the process's user.
BOOL GetUserNameW(WCHAR* buffer, DWORD* size);

// *size: room in characters. On success *size is the characters copied without the terminator;
// when it does not fit, FALSE with ERROR_BUFFER_OVERFLOW and *size the room needed. The host
// name up to its first dot, in capitals and cut to MAX_COMPUTERNAME_LENGTH, as a NetBIOS name.
BOOL GetComputerNameW(WCHAR* buffer, DWORD* size);
