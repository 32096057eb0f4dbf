#include "platform/kx80/fault.h"

#include "platform/ovra/fault.h"

namespace KX80 {

// The library's own copy of the tile store keeps the fault; each of ours is one of its own.
void setFault(Fault fault) {
  switch (fault) {
    case Fault::none: Ovra::setFault(Ovra::Fault::none); break;
    case Fault::no_image: Ovra::setFault(Ovra::Fault::no_image); break;
    case Fault::invalid_image: Ovra::setFault(Ovra::Fault::invalid_image); break;
    case Fault::no_context: Ovra::setFault(Ovra::Fault::no_context); break;
    case Fault::no_row_reader: Ovra::setFault(Ovra::Fault::no_row_reader); break;
    case Fault::no_storage: Ovra::setFault(Ovra::Fault::no_storage); break;
  }
}

Fault currentFault() {
  switch (Ovra::currentFault()) {
    case Ovra::Fault::none: return Fault::none;
    case Ovra::Fault::no_image: return Fault::no_image;
    case Ovra::Fault::invalid_image: return Fault::invalid_image;
    case Ovra::Fault::no_context: return Fault::no_context;
    case Ovra::Fault::no_row_reader: return Fault::no_row_reader;
    case Ovra::Fault::no_storage: return Fault::no_storage;
  }
  return Fault::none;
}

}  // namespace KX80
