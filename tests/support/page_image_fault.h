// The failures of the page image's library, whichever library the release keeps its page in:
// lindram::device::page_imaging::Fault, setFault and ScopedFault.
#pragma once

#include "device/page_image.h"
// Only the release's switches: this header is included everywhere and must not rebuild for
// every release.
#define LINDRAM_HOST_RELEASE_SWITCHES_ONLY
#include "platform/release/host_release.h"
#undef LINDRAM_HOST_RELEASE_SWITCHES_ONLY

#if LINDRAM_PAGE_IMAGE_KX80
#include "platform/kx80/fault.h"
#else
#include "platform/ovra/fault.h"
#endif
