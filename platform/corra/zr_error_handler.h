// What the host hands to definitions, loaders and devices to report errors that are not thrown.
#pragma once

#include <cstdio>
#include <vector>

#include "platform/corra/zr_counted.h"
#include "platform/corra/zr_string.h"

class ZR_Exception;

// One reported error, as the handler recorded it.
struct ZR_Error_Report {
  int message_number = 0;
  ZR_String message_text;
  ZR_String function_text;
  ZR_String detail_text;
  std::vector<ZR_String> trail;
};

class CORRA_API ZR_Error_Handler : public ZR_Counted {
 public:
  // Reports are printed to `echo` (standard error by default; null prints nothing).
  explicit ZR_Error_Handler(std::FILE* echo = stderr) noexcept : m_echo(echo) {}
  ~ZR_Error_Handler() override;

  // Records the error and prints its message, function, detail and trail.
  virtual void report(const ZR_Exception& error);

  const std::vector<ZR_Error_Report>& reports() const noexcept { return m_reports; }
  void clear_reports() noexcept { m_reports.clear(); }

 private:
  std::FILE* m_echo;
  std::vector<ZR_Error_Report> m_reports;
};
