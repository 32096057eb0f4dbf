// The system's conversion of wide text to an 8-bit code page. Only Windows code page 1252 is
// known; texts handed to the print engine are in it.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"

inline constexpr UINT CP_1252 = 1252;

// length -1: the text is zero-terminated and the terminator is converted too. out_size 0: only
// the size needed is answered. A character the code page lacks becomes `default_char` ('?' when
// null) and sets *used_default. Answers the bytes written (or needed); 0 on failure with the
// last error set: ERROR_INVALID_PARAMETER for another code page or bad arguments,
// ERROR_INSUFFICIENT_BUFFER when the output does not fit (what fits is written).
int WideCharToMultiByte(UINT code_page, DWORD flags, const WCHAR* text, int length, char* out,
                        int out_size, const char* default_char, BOOL* used_default);

// The character of one code page 1252 byte (an unassigned byte gives the control character of
// its own number, as the system's conversion does).
char16_t code_page_1252_character(unsigned char byte);
// The same for every byte of a text.
std::u16string code_page_1252_text(std::string_view bytes);
