/*
 * Defines the single process-wide instance that CORRA names.
 */
#include "platform/corra/zr_corra.h"

ZR_Corra CORRA;
