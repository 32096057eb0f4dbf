// The system calls in the host's text type: the driver passes host texts (8-bit in host
// generation 8, UTF-16 after) and the system works in UTF-16. In the wide releases these are
// the wide calls themselves; in generation 8 they convert at code page 1252 both ways, as the
// system's 8-bit entry points do.
#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/release/host_text.h"
#include "platform/win/file_api.h"
#include "platform/win/types.h"

int _tsplitpath_s(const host_char* path, host_char* drive, std::size_t drive_size, host_char* dir,
                  std::size_t dir_size, host_char* fname, std::size_t fname_size, host_char* ext,
                  std::size_t ext_size);
int _tmakepath_s(host_char* path, std::size_t size, const host_char* drive, const host_char* dir,
                 const host_char* fname, const host_char* ext);
std::FILE* _tfopen(const host_char* path, const host_char* mode);

// Module, resource and account calls.
DWORD GetModuleFileName(HMODULE module, host_char* buffer, DWORD size);
HMODULE LoadLibrary(const host_char* path);
int LoadString(HINSTANCE module, UINT id, host_char* buffer, int size);
BOOL GetUserName(host_char* buffer, DWORD* size);
BOOL GetComputerName(host_char* buffer, DWORD* size);

// Window texts.
int MessageBox(HWND owner, const host_char* text, const host_char* caption, UINT type);
BOOL SetWindowText(HWND window, const host_char* text);
BOOL SetDlgItemText(HWND dialog, int id, const host_char* text);

// Files named by host texts.
HANDLE CreateFile(const host_char* file_name, DWORD desired_access, DWORD share_mode,
                  LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                  HANDLE template_file);
