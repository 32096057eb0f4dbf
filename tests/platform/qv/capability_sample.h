// A small capability file in the driver's layout, for the reader and loader tests.
#pragma once

namespace qv_test {

inline constexpr const char* capability_sample =
    "QVPF 5\n"
    "[\\DPIA_directory\\TARVO_VK42R63R]\n"  // 2
    "descriptor = \"TARVO VK42R63R Series|TARVO VK42R63R\"\n"
    "info = \"Large format|Inkjet\"\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\media_descriptions\\Roll]\n"  // 5
    "units = 1\n"
    "default = 1\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\media_descriptions\\Sheet]\n"  // 8
    "units = 0\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\media_sources\\P0]\n"  // 10
    "caption = \"Roll Paper\"\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\media_sources\\P0\\A4]\n"  // 12
    "caption = \"ISO A4\"\n"
    "description = \"Roll\"\n"
    "size = 210.0, 297.0\n"
    "printable = 3.0, 207.0, 5.5, 291.5\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\media_sources\\P0\\User]\n"  // 17
    "caption = \"User defined\"\n"
    "description = \"Roll\"\n"
    "size = 914.0, 15000\n"
    "printable = 3, 911, 0, 15000\n"
    "user_defined = 1\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\media_sources\\P3]\n"  // 23
    "caption = \"Manual Feed\"\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\media_sources\\P3\\Letter]\n"  // 25
    "caption = \"Letter\"\n"
    "description = \"Sheet\"\n"
    "size = 8.5, 11\n"
    "printable = 0.12, 8.38, 0.12, 10.5\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\res_color_mem\\0]\n"  // 30
    "caption = \"360 dpi colour\"\n"
    "resolution = 360, 360\n"
    "depth = 256\n"
    "color_system = 1\n"
    "memory = 65536\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\res_color_mem\\1]\n"  // 36
    "caption = \"720 dpi monochrome\"\n"
    "resolution = 720.0, 720.0\n"
    "depth = -2\n"
    "color_system = 2\n"
    "memory = 131072\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\custom\\Device_ID]\n"  // 42
    "kind = \"Long\"\n"
    "default = 2\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\custom\\Bidirectional]\n"  // 45
    "kind = \"Boolean\"\n"
    "default = 1\n";

}  // namespace qv_test
