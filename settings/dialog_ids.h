// Resource ids of the custom properties dialog (template 101) and the Paper Config dialog
// (template 133), and of the colour names in the string table.
#pragma once

#include <array>

namespace lindram::settings::ids {

inline constexpr unsigned custom_properties_dialog = 101;
inline constexpr unsigned paper_config_dialog = 133;

// Custom properties dialog.
inline constexpr int apply_color_conversion = 1001;
inline constexpr int paper_type = 1002;
inline constexpr int help = 1003;
inline constexpr int screen_color_1 = 1004;
inline constexpr int convert_all_to_black = 1005;
inline constexpr int screen_color_2 = 1006;
inline constexpr int screen_color_3 = 1007;
inline constexpr int print_color_1 = 1008;
inline constexpr int print_color_2 = 1009;
inline constexpr int print_color_3 = 1010;
inline constexpr int color_mode = 1011;
inline constexpr int gamma = 1012;
inline constexpr int apply_row_1 = 1021;
inline constexpr int apply_row_2 = 1022;
inline constexpr int apply_row_3 = 1023;
inline constexpr int paper_type_label = 1026;
inline constexpr int gamma_label = 1027;
inline constexpr int bidirectional = 1028;
inline constexpr int quality_label = 1031;
inline constexpr int paper_config = 1032;
inline constexpr int import_button = 1033;
inline constexpr int export_button = 1034;
inline constexpr int mode_settings = 1035;

// The lists of colour rows 0 to 5: the screen colours of substitution rows 1 to 3, then their
// print colours; and the rows' Apply checks.
inline constexpr std::array<int, 6> color_lists = {screen_color_1, screen_color_2, screen_color_3,
                                                   print_color_1,  print_color_2,  print_color_3};
inline constexpr std::array<int, 3> apply_rows = {apply_row_1, apply_row_2, apply_row_3};

// Paper Config dialog.
inline constexpr int reset_to_defaults = 1031;
inline constexpr int roll_tension = 1032;
inline constexpr int paper_thick_edit = 1033;
inline constexpr int ink_slider = 1034;
inline constexpr int feed_edit = 1035;
inline constexpr int ink_edit = 1036;
inline constexpr int delay_edit = 1037;
inline constexpr int delay_slider = 1038;
inline constexpr int feed_slider = 1039;
inline constexpr int vacuum_slider = 1040;
inline constexpr int platen_gap = 1041;
inline constexpr int page_drying_slider = 1043;
inline constexpr int page_drying_edit = 1044;

}  // namespace lindram::settings::ids
