#!/usr/bin/env bash
# Lists the functions that the driver library exports and compares them with its entry points.
set -euo pipefail
driver="$1"
actual=$(nm -DC --defined-only "$driver" | awk '$2 ~ /^[TtWw]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u)
expected=$(sort -u <<'LIST'
RASTER_DRC_Caps_Loader::Load(ZR_Smart_Pointer<ZR_Plotter_Definition>, Load_Policy)
RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader()
RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler>)
ZD_Create_Plotter_Device
ZR_RASTER_Plotter_Class_Factory::ZD_Create_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler>) const
ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Capabilities(char16_t const*, char16_t const*, char16_t const*) const
ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Configuration(char16_t const*, char16_t const*, char16_t const*) const
ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Definition(ZR_Smart_Pointer<ZR_Error_Handler>) const
ZR_RASTER_Plotter_Class_Factory::ZR_RASTER_Plotter_Class_Factory()
ZR_RASTER_Plotter_Class_Factory::~ZR_RASTER_Plotter_Class_Factory()
ZR_RASTER_Plotter_Definition::CustomConfigure(HWND__*)
ZR_RASTER_Plotter_Definition::Custom_Config_UI_Available()
ZR_RASTER_Plotter_Definition::get_driver_hints_helpfile(ZR_String&, ZR_String&)
ZR_RASTER_Plotter_Definition::get_true_device_colors(ZR_Smart_Pointer<ZR_Palette>) const
LIST
)
if [[ "$actual" != "$expected" ]]; then
  echo "exported functions differ from the entry points:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "the driver exports exactly its entry points"
