// The failures of the page image's library, whichever library the release keeps its page in:
// lindram::device::page_imaging::Fault, setFault and ScopedFault.
#pragma once

#include "device/page_image.h"
#include "platform/release/host_release.h"

#if LINDRAM_PAGE_IMAGE_KX80
#include "platform/kx80/fault.h"
#else
#include "platform/ovra/fault.h"
#endif
