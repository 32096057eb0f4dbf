// Symbols of the plot configuration library stay visible to users built with hidden visibility.
#pragma once

#define MORVANE_API __attribute__((visibility("default")))
