// The Windows-shaped scalar and handle types that the driver's code is written against.
// Wide text is UTF-16 in char16_t; handles are opaque pointers that only this layer reads.
#pragma once

#include <cstdint>

using WCHAR = char16_t;
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

inline constexpr DWORD MAX_PATH = 260;

// A loaded module (library or host program). HMODULE and HINSTANCE are the same type.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

// A window. Windows are headless objects owned by the window layer.
struct HWND__;
using HWND = HWND__*;

// An exported function as found by GetProcAddress; callers cast it to the real signature.
using FARPROC = void (*)();
