// A record of the calls that devices make of the host's standard drawing routines, for tests
// that check what a device handed back to the host. Nothing is recorded outside a recording.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/corra/corra_api.h"
#include "platform/corra/zr_dci_point.h"

class ZR_Renderer_Data;
class ZR_Rendition;
class ZR_Shared_Image;

namespace corra {

// One call: the routine's name and the arguments it had; fields a routine does not take stay
// as they are here.
struct Standard_Call {
  std::string routine;
  const ZR_Renderer_Data* device = nullptr;
  const ZR_Rendition* rendition = nullptr;
  std::vector<ZR_DCI_Point> points;  // the point, the corners, or a primitive's points
  ZR_DCI_Float_Point float_point;
  const ZR_Shared_Image* image = nullptr;
  int32_t bytes_per_row = 0;
  const void* rows = nullptr;
  int32_t format = 0;
  int32_t count = 0;  // points of a primitive
  int32_t width = 0;  // line width of a filled polygon
  bool wide = false;
};

CORRA_API bool recording_standard_calls() noexcept;
// Adds a call to the record during a recording.
CORRA_API void record_standard_call(Standard_Call call);

// Records the calls made while it lives; the record starts empty.
class CORRA_API Standard_Call_Recording {
 public:
  Standard_Call_Recording();
  ~Standard_Call_Recording();
  Standard_Call_Recording(const Standard_Call_Recording&) = delete;
  Standard_Call_Recording& operator=(const Standard_Call_Recording&) = delete;

  const std::vector<Standard_Call>& calls() const;
};

}  // namespace corra
