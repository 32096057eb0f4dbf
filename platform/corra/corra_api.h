// Symbols of the graphics library stay visible to its users even when they build with hidden
// visibility (the driver does): the vtables, typeinfo and operations they reach live here.
#pragma once

#define CORRA_API __attribute__((visibility("default")))
