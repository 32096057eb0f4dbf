#pragma once

#include "platform/kx80/kx80_api.h"

namespace KX80 {

// Failures the library can be told to produce, so that callers' checks of its results can be
// exercised. A fault stays in force until it is set back to none.
enum class Fault {
  none,
  no_image,       // Image::create and createIndexed give no image
  invalid_image,  // images are made without room for their pixels: isValid() is false
  no_context,     // Image::createContext gives no context
  no_row_reader,  // Image::createRowReader gives no reader
  no_storage,     // no memory can be had, as when the system runs out of it mid-page: writes
                  // that need new tile storage fail and leave the image invalid
};

KX80_API void setFault(Fault fault);
KX80_API Fault currentFault();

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

}  // namespace KX80
