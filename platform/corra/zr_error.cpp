/*
 * Out-of-line members; raise throws a copy typed as ZR_Error.
 */
#include "platform/corra/zr_error.h"

ZR_Error::~ZR_Error() = default;

void ZR_Error::raise() const { throw *this; }
