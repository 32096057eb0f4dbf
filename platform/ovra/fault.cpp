#include "platform/ovra/fault.h"

namespace Ovra {
namespace {

Fault injected_fault = Fault::none;

}  // namespace

void setFault(Fault fault) { injected_fault = fault; }

Fault currentFault() { return injected_fault; }

}  // namespace Ovra
