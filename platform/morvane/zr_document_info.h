// What the host tells a device and its output channel about the document being plotted.
#pragma once

#include "platform/corra/zr_string.h"

struct ZR_Document_Info {
  // The drawing's name, as the host shows it (may be a full path).
  ZR_String document_name;
  // The name the output should go under, when the host chose one.
  ZR_String output_name;
};
