/*
 * Gives the media description its clone and destructor.
 */
#include "platform/morvane/zr_media_description.h"

#include "platform/morvane/zr_copy.h"

ZR_Media_Description::~ZR_Media_Description() = default;

ZR_Media_Description* ZR_Media_Description::clone() const { return morvane::clone_or_null(*this); }
