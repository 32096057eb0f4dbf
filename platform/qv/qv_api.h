// Symbols of the plot manager libraries stay visible to users that build with hidden
// visibility (the driver does).
#pragma once

#define QV_API __attribute__((visibility("default")))
