#!/usr/bin/env bash
# Lists every symbol that the driver library exports, functions and data alike, and compares
# them with its entry points and its module image. The host of release 8 passes 8-bit texts
# where the later ones pass wide texts.
set -euo pipefail
driver="$1"
release="$2"
text=char16_t
[[ "$release" == 8 ]] && text=char
# Code (T, W, i) is a function; every other kind (D, B, R, V, u, ...) is data.
actual=$(nm -DC --defined-only "$driver" |
  awk '{ kind = $2 ~ /^[TtWwi]$/ ? "function" : "data"; $1 = ""; $2 = ""; sub(/^  /, ""); print kind ": " $0 }' |
  sort -u)
expected=$(sort -u <<LIST
function: RASTER_DRC_Caps_Loader::Load(ZR_Smart_Pointer<ZR_Plotter_Definition>, Load_Policy)
function: RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader()
function: RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler>)
function: ZD_Create_Plotter_Device
function: ZR_RASTER_Plotter_Class_Factory::ZD_Create_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler>) const
function: ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Capabilities($text const*, $text const*, $text const*) const
function: ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Configuration($text const*, $text const*, $text const*) const
function: ZR_RASTER_Plotter_Class_Factory::ZD_Create_Plotter_Definition(ZR_Smart_Pointer<ZR_Error_Handler>) const
function: ZR_RASTER_Plotter_Class_Factory::ZR_RASTER_Plotter_Class_Factory()
function: ZR_RASTER_Plotter_Class_Factory::~ZR_RASTER_Plotter_Class_Factory()
function: ZR_RASTER_Plotter_Definition::CustomConfigure(HWND__*)
function: ZR_RASTER_Plotter_Definition::Custom_Config_UI_Available()
function: ZR_RASTER_Plotter_Definition::get_driver_hints_helpfile(ZR_String&, ZR_String&)
function: ZR_RASTER_Plotter_Definition::get_true_device_colors(ZR_Smart_Pointer<ZR_Palette>) const
data: lindram_module_image
LIST
)
if [[ "$actual" != "$expected" ]]; then
  echo "exported symbols differ from the entry points and the module image:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "the driver exports exactly its entry points and its module image"
