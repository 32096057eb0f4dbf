// The engine's trace: with TARVO_ENGINE_TRACE naming a file, one line per call, per result and
// per record field is appended to it (the format is in docs/print-engine.md).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/engine/engine_fields.h"

namespace engine {

class Trace {
 public:
  ~Trace();
  // Follows the environment: opens, reopens or closes the file when the variable changed.
  void follow_environment();
  bool on() const { return m_file != nullptr; }

  void call(std::string_view entry, int job_id);
  void record(Record_Index index, const void* record);
  void result(std::string_view entry, int code, std::string_view why = {});

 private:
  void line(const std::string& text);

  std::string m_path;
  std::FILE* m_file = nullptr;
};

}  // namespace engine
