// The open and save file dialogs. The user agent answers with a path or cancels; the dialog
// checks the answer as the system's does before it accepts it:
//   OFN_FILEMUSTEXIST   a file that does not exist is refused with a message box, and the
//                       user is asked again;
//   OFN_OVERWRITEPROMPT a file that exists must be confirmed in a Yes/No message box; No asks
//                       again.
// A name without an extension gets the default extension. A relative answer is taken in the
// initial folder. The dialog ends as a cancel when the agent has no answer.
#pragma once

#include "platform/win/window_types.h"

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  const WCHAR* lpstrFilter;  // pairs of zero-terminated texts, ended by an empty text
  WCHAR* lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  WCHAR* lpstrFile;  // in: the proposed name; out: the full path chosen
  DWORD nMaxFile;
  WCHAR* lpstrFileTitle;
  DWORD nMaxFileTitle;
  const WCHAR* lpstrInitialDir;
  const WCHAR* lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  const WCHAR* lpstrDefExt;
};

inline constexpr DWORD OFN_READONLY = 0x1;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_EXPLORER = 0x80000;
inline constexpr DWORD OFN_ENABLESIZING = 0x800000;

// Errors of CommDlgExtendedError.
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// TRUE when the user chose a file; FALSE for a cancel or an error (CommDlgExtendedError).
BOOL GetOpenFileNameW(OPENFILENAMEW* dialog);
BOOL GetSaveFileNameW(OPENFILENAMEW* dialog);
DWORD CommDlgExtendedError();
