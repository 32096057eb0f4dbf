/*
 * Expands a format string with typed arguments into host text in one left-to-right pass. Arguments
 * are taken in order through take, which checks their count and kind; any misuse prints the format
 * and aborts.
 */
#include "platform/framework/format.h"

#include <cstdio>
#include <cstdlib>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"

namespace afx {
namespace {

[[noreturn]] void misuse(host_string_view format_text, const char* problem) {
  std::fprintf(stderr, "format \"%s\": %s\n", win::to_utf8(win::wide_text(format_text)).c_str(),
               problem);
  std::abort();
}

void append_unsigned(host_string& out, std::uint64_t value, unsigned base, bool upper) {
  const host_char* digits = upper ? HT("0123456789ABCDEF") : HT("0123456789abcdef");
  // Twenty places hold the longest value, the 20 decimal digits of 2^64-1; hexadecimal needs at
  // most 16.
  host_char reversed[20];
  std::size_t count = 0;
  do {
    reversed[count++] = digits[value % base];
    value /= base;
  } while (value != 0);
  while (count > 0) out += reversed[--count];
}

}  // namespace

// A 32-bit argument keeps only its low half: int -1 is stored as 64-bit -1 and gives 0xFFFFFFFF,
// so %u prints 4294967295.
std::uint64_t FormatArg::bits() const {
  const auto value = static_cast<std::uint64_t>(integer_);
  return width_bits_ == 32 ? (value & 0xFFFFFFFFu) : value;
}

host_string format(host_string_view format_text, std::span<const FormatArg> args) {
  host_string out;
  out.reserve(format_text.size());
  std::size_t next = 0;
  const auto take = [&](FormatArg::Kind kind) -> const FormatArg& {
    if (next >= args.size()) misuse(format_text, "more directives than arguments");
    const FormatArg& arg = args[next++];
    if (arg.kind() != kind) misuse(format_text, "argument of the wrong kind for its directive");
    return arg;
  };

  for (std::size_t i = 0; i < format_text.size(); ++i) {
    const host_char c = format_text[i];
    if (c != HT('%')) {
      out += c;
      continue;
    }
    // A lone trailing % is a misuse rather than literal text.
    if (++i == format_text.size()) misuse(format_text, "format ends in %");
    switch (format_text[i]) {
      case HT('%'): out += HT('%'); break;
      case HT('d'): {
        const std::int64_t value = take(FormatArg::Kind::integer).integer();
        if (value < 0) out += HT('-');
        // Negating in unsigned arithmetic keeps the most negative value exact.
        append_unsigned(
            out,
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value),
            10, false);
        break;
      }
      case HT('u'): append_unsigned(out, take(FormatArg::Kind::integer).bits(), 10, false); break;
      case HT('X'):
      case HT('x'):
        append_unsigned(out, take(FormatArg::Kind::integer).bits(), 16, format_text[i] == HT('X'));
        break;
      case HT('s'): {
        const FormatArg& arg = take(FormatArg::Kind::text);
        // Only a null pointer argument prints (null); an empty view or string prints nothing.
        out += arg.null_text() ? host_string_view(HT("(null)")) : arg.text();
        break;
      }
      default: misuse(format_text, "unsupported directive");
    }
  }
  // Checked after the loop, so surplus arguments are caught only once the whole format has been
  // read.
  if (next != args.size()) misuse(format_text, "more arguments than directives");
  return out;
}

}  // namespace afx
