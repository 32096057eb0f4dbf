#pragma once

// Marks what the imaging library exports; everything else in QxImaging.dll stays hidden.
#define OVRA_API __attribute__((visibility("default")))
