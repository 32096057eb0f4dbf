// What a loadable module carries in place of a PE header: its entry and its resources.
//
// Every module the platform loads (driver, resource-only library, engine) is an ELF shared
// object under a Windows file name that exports one data symbol,
//   extern "C" const win::ModuleImage lindram_module_image;
// with default visibility. A module without it loads as an entry-less module with no resources.
#pragma once

#include <span>

#include "platform/win/dialog_template.h"
#include "platform/win/types.h"

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;

namespace win {

struct StringEntry {
  UINT id;
  const char16_t* text;
};

// File and product versions as the four 16-bit parts major.minor.build.revision.
struct FileVersion {
  WORD major;
  WORD minor;
  WORD build;
  WORD revision;
};

struct VersionResource {
  FileVersion file_version;
  FileVersion product_version;
  // Each entry is language | code page << 16, as listed under \VarFileInfo\Translation.
  std::span<const DWORD> translations;
};

// A bitmap resource: width x height pixels, rows top first, each pixel 0x00RRGGBB.
struct BitmapResource {
  UINT id;
  int width;
  int height;
  std::span<const DWORD> pixels;
};

// Resources of a module, looked up by id. An aggregate meant to be written with designated
// initialisers, so that the members later work adds (dialog templates, bitmaps) leave existing
// tables valid; an empty or null member means the module has none of that kind.
struct ResourceTable {
  std::span<const StringEntry> strings = {};
  const VersionResource* version = nullptr;
  std::span<const DialogTemplate> dialogs = {};
  std::span<const BitmapResource> bitmaps = {};
};

struct ModuleImage {
  // Called with DLL_PROCESS_ATTACH after loading and DLL_PROCESS_DETACH before unloading;
  // FALSE on attach makes the load fail. May be null.
  BOOL (*entry)(HINSTANCE module, DWORD reason, void* reserved);
  const ResourceTable* resources;
};

}  // namespace win

// Defined by each module that carries an image (for framework modules, by the framework's
// per-module part).
extern "C" __attribute__((visibility("default"))) const win::ModuleImage lindram_module_image;

// The symbol name the loader looks for.
#define LINDRAM_MODULE_IMAGE_SYMBOL "lindram_module_image"
