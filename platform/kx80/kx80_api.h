#pragma once

// Marks what the older image engine library exports; everything else in KX80.dll, the tile
// store it is built on among it, stays inside the library.
#define KX80_API __attribute__((visibility("default")))
