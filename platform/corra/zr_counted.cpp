/*
 * Gives the reference-counted base its out-of-line destructor.
 */
#include "platform/corra/zr_counted.h"

ZR_Counted::~ZR_Counted() = default;
