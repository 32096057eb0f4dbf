/*
 * Writes the engine's trace. follow_environment opens, reopens or closes the file that
 * TARVO_ENGINE_TRACE names, and call, result and record then append tab-separated lines to it;
 * while no file is open they do nothing. record walks a record's field table from engine_fields.h
 * and reads each value at its offset in this build, but labels it with its documented 32-bit
 * offset. It then traces the records that its pointer fields name.
 */
#include "platform/engine/engine_trace.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Longest text or list the trace shows of a pointer it cannot bound otherwise.
constexpr std::size_t text_limit = 4096;
constexpr int list_limit = 8;

// Copies the bytes instead of casting the pointer, so a field is read at any offset without
// relying on its alignment.
template <typename T>
T read_at(const void* record, unsigned offset) {
  T value;
  std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof value);
  return value;
}

// Quotes and backslashes get a backslash, and any byte below 0x20 or from 0x7F up is written as
// \xHH. A newline becomes \x0A, so a value never breaks a trace line or its tab-separated columns.
std::string quoted(const char* text, std::size_t length) {
  std::string out = "\"";
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// A null pointer prints as a bare null, which keeps it apart from an empty path. When no zero byte
// comes sooner, at most text_limit bytes are read.
std::string quoted_path(const char* text) {
  if (text == nullptr) return "null";
  return quoted(text, strnlen(text, text_limit));
}

}  // namespace

Trace::~Trace() {
  if (m_file != nullptr) std::fclose(m_file);
}

void Trace::follow_environment() {
  const char* wanted = std::getenv("TARVO_ENGINE_TRACE");
  const std::string path = wanted == nullptr ? std::string() : std::string(wanted);
  // An unchanged setting keeps the open file and its position. An empty or unset variable closes
  // the file and turns the trace off, and so does a file that fails to open, since m_file then
  // stays null.
  if (path == m_path) return;
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
  m_path = path;
  if (!m_path.empty()) m_file = std::fopen(m_path.c_str(), "a");
}

void Trace::line(const std::string& text) {
  if (m_file == nullptr) return;
  std::fputs(text.c_str(), m_file);
  std::fputc('\n', m_file);
}

void Trace::call(std::string_view entry, int job_id) {
  std::string text = "call\t" + std::string(entry);
  if (job_id > 0) text += "\tjob " + std::to_string(job_id);
  line(text);
}

void Trace::result(std::string_view entry, int code, std::string_view why) {
  std::string text = "result\t" + std::string(entry) + "\t" + std::to_string(code);
  if (!why.empty()) text += "\t" + std::string(why);
  line(text);
  // Flushed at each result, so the lines up to that result reach the file before it is closed.
  if (m_file != nullptr) std::fflush(m_file);
}

void Trace::record(Record_Index index, const void* record) {
  if (m_file == nullptr) return;
  const Record_Layout& layout = records[index];
  if (record == nullptr) {
    line(std::string("record\t") + layout.name + "\tnull");
    return;
  }
  struct Nested {
    Record_Index index;
    const void* record;
  };
  // Records that pointers lead to are traced after all of this record's fields, so its lines stay
  // together. At most four are followed; a fifth non-null record pointer is named but not traced.
  Nested nested[4];
  int nested_count = 0;
  for (int i = 0; i < layout.field_count; ++i) {
    const Field& field = layout.fields[i];
    std::string value;
    switch (field.kind) {
      case Field_Kind::u16:
        value = std::to_string(read_at<unsigned short>(record, field.offset));
        break;
      case Field_Kind::i32: value = std::to_string(read_at<int>(record, field.offset)); break;
      case Field_Kind::hex32: {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", read_at<unsigned>(record, field.offset));
        value = hex;
        break;
      }
      case Field_Kind::i32_array:
        for (int k = 0; k < field.count; ++k) {
          if (k > 0) value += ' ';
          value +=
              std::to_string(read_at<int>(record, field.offset + 4 * static_cast<unsigned>(k)));
        }
        break;
      case Field_Kind::record: {
        const void* target = read_at<const void*>(record, field.offset);
        value = target == nullptr ? "null" : records[field.target].name;
        if (target != nullptr && nested_count < 4) {
          nested[nested_count++] = {static_cast<Record_Index>(field.target), target};
        }
        break;
      }
      case Field_Kind::text: {
        const char* text = read_at<const char*>(record, field.offset);
        // The length is the field that follows the text pointer.
        const int length =
            i + 1 < layout.field_count ? read_at<int>(record, layout.fields[i + 1].offset) : 0;
        if (text == nullptr) {
          value = "null";
        } else {
          // A negative length shows nothing; any other length is capped at text_limit, and strnlen
          // stops sooner at a zero byte. So a length of 10 over "abc" and a zero shows "abc".
          const std::size_t shown =
              length < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(length), text_limit);
          value = quoted(text, strnlen(text, shown));
        }
        break;
      }
      case Field_Kind::path: value = quoted_path(read_at<const char*>(record, field.offset)); break;
      case Field_Kind::path_list: {
        const auto* const* list = read_at<const char* const*>(record, field.offset);
        if (list == nullptr) {
          value = "null";
          break;
        }
        // The terminating null prints as null, so {"a", "b", null} gives "a" "b" null. A list
        // longer than list_limit shows its first entries and no terminator.
        for (int k = 0; k < list_limit; ++k) {
          if (k > 0) value += ' ';
          value += quoted_path(list[k]);
          if (list[k] == nullptr) break;
        }
        break;
      }
      case Field_Kind::function:
        value = read_at<void (*)()>(record, field.offset) == nullptr ? "null" : "function";
        break;
      case Field_Kind::pixels:
        value = read_at<const void*>(record, field.offset) == nullptr ? "null" : "pixels";
        break;
    }
    // The label is offset32, so lines from builds with different pointer widths line up.
    line(std::string("field\t") + layout.name + "\t" + field.name + "\t+" +
         std::to_string(field.offset32) + "\t" + value);
  }
  // this-> is needed because the parameter named record hides the member function.
  for (int k = 0; k < nested_count; ++k) this->record(nested[k].index, nested[k].record);
}

}  // namespace engine
