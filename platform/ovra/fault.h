#pragma once

#include "platform/ovra/ovra_api.h"

namespace Ovra {

// Failures the library can be told to produce, so that callers' checks of its results can be
// exercised. A fault stays in force until it is set back to none.
enum class Fault {
  none,
  no_image,       // Image::create gives no image
  invalid_image,  // images are made without an internal representation: isValid() is false
  no_context,     // Image::createContext gives no context
  no_row_reader,  // Image::createRowReader gives no reader
  no_storage,     // no memory can be had, as when the system runs out of it mid-page: writes
                  // that need new tile storage fail, and row buffers cannot grow
};

OVRA_API void setFault(Fault fault);
OVRA_API Fault currentFault();
// The fault comes into force once `images` more images have been made by Image::create (at
// once for 0 or less), so that a caller's later images can fail while its first ones are made.
// setFault ends the wait.
OVRA_API void setFaultAfterImages(Fault fault, int images);

// Sets a fault for one scope and restores the one before.
class ScopedFault {
 public:
  explicit ScopedFault(Fault fault) : m_before(currentFault()) { setFault(fault); }
  ~ScopedFault() { setFault(m_before); }
  ScopedFault(const ScopedFault&) = delete;
  ScopedFault& operator=(const ScopedFault&) = delete;

 private:
  Fault m_before;
};

}  // namespace Ovra
