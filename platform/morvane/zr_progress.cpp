/*
 * The cancel query is never appended, so polling leaves reported() unchanged.
 */
#include "platform/morvane/zr_progress.h"

ZR_Progress::~ZR_Progress() = default;

std::int32_t ZR_Progress::report_status(std::int32_t status) {
  if (status == ask_cancelled) return m_cancelled ? 1 : 0;
  m_reported.push_back(status);
  return 0;
}
