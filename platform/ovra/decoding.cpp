/*
 * Keeps the scalar-decoding switch in a single file-local flag, read and written without locking.
 */
#include "platform/ovra/decoding.h"

namespace Ovra {
namespace {

bool scalar_decoding = false;

}  // namespace

void setScalarDecoding(bool on) { scalar_decoding = on; }

bool scalarDecoding() { return scalar_decoding; }

}  // namespace Ovra
