// Version information of a module file, read from its version resource.
#pragma once

#include "platform/win/types.h"

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;  // VS_FFI_SIGNATURE
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};

inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;

// Size of the block GetFileVersionInfoW fills; 0 when the file is missing, not a module or has
// no version resource. *handle (if given) is set to 0.
DWORD GetFileVersionInfoSizeW(const WCHAR* path, DWORD* handle);

// FALSE when size is below the block's size or the file has no version resource.
BOOL GetFileVersionInfoW(const WCHAR* path, DWORD handle, DWORD size, void* data);

// sub_block "\" gives a VS_FIXEDFILEINFO, "\VarFileInfo\Translation" the array of 32-bit
// translation entries (length in bytes; may be 0). *buffer points into data.
BOOL VerQueryValueW(const void* data, const WCHAR* sub_block, void** buffer, UINT* length);
