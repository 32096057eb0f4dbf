/*
 * raise throws a ZR_Severe_Error copy of this error, so catch clauses for that type match it.
 */
#include "platform/corra/zr_severe_error.h"

ZR_Severe_Error::~ZR_Severe_Error() = default;

void ZR_Severe_Error::raise() const { throw *this; }
