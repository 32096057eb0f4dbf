/*
 * Holds the fault in force in file-level state, plus a waiting fault and a countdown that
 * count_image_made lowers once per image made, bringing the waiting fault into force when it
 * reaches zero.
 */
#include "platform/ovra/fault.h"

#include "platform/ovra/detail/fault_count.h"

namespace Ovra {
namespace {

Fault injected_fault = Fault::none;
Fault waiting_fault = Fault::none;
int images_before_fault = 0;

}  // namespace

void setFault(Fault fault) {
  injected_fault = fault;
  waiting_fault = Fault::none;
  images_before_fault = 0;
}

Fault currentFault() { return injected_fault; }

void setFaultAfterImages(Fault fault, int images) {
  // Going through setFault first ends any earlier wait before this one is set.
  setFault(images > 0 ? Fault::none : fault);
  if (images > 0) {
    waiting_fault = fault;
    images_before_fault = images;
  }
}

namespace detail {

void count_image_made() {
  if (images_before_fault > 0 && --images_before_fault == 0) setFault(waiting_fault);
}

}  // namespace detail

}  // namespace Ovra
