/*
 * Reads a module's version resource through the module loader and flattens it into a private
 * block, which is a small header, a VS_FIXEDFILEINFO and then the translation entries, so that the
 * three exported calls can answer from it. GetFileVersionInfoSizeW and GetFileVersionInfoW each
 * rebuild the block from the file: the first reports its byte size and the second copies it into
 * the caller's buffer. VerQueryValueW accepts only a buffer that starts with the block's magic and
 * returns pointers into that same buffer, so they stay valid only as long as the buffer does.
 */
#include "platform/win/version_info.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/win/drives.h"
#include "platform/win/last_error.h"
#include "platform/win/module_lookup.h"

namespace {

// The block handed to the caller: this header, the fixed file information, then the
// translation entries. It is only ever read back by VerQueryValueW.
struct BlockHeader {
  DWORD magic;
  DWORD size;
  DWORD translation_count;
};
constexpr DWORD block_magic = 0x4E495256;  // "VRIN"
constexpr std::size_t fixed_offset = sizeof(BlockHeader);
constexpr std::size_t translations_offset = fixed_offset + sizeof(VS_FIXEDFILEINFO);

// Packs major into the high 16 bits and minor into the low 16, so version 1.2 gives 0x00010002;
// low_word_pair does the same with build and revision.
DWORD high_word_pair(const win::FileVersion& v) {
  return static_cast<DWORD>(v.major) << 16 | v.minor;
}
DWORD low_word_pair(const win::FileVersion& v) {
  return static_cast<DWORD>(v.build) << 16 | v.revision;
}

// Size is header, fixed info and four bytes per translation: with 2 translations that is 12 + 52 +
// 8 = 72 bytes, and the header's size field records that total.
std::vector<unsigned char> serialise(const win::VersionResource& version) {
  const std::size_t count = version.translations.size();
  std::vector<unsigned char> block(translations_offset + count * sizeof(DWORD));
  const BlockHeader header{block_magic, static_cast<DWORD>(block.size()),
                           static_cast<DWORD>(count)};
  // Value-initialised, so the flags, subtype and date fields that are not set below stay zero.
  VS_FIXEDFILEINFO fixed{};
  fixed.dwSignature = VS_FFI_SIGNATURE;
  fixed.dwStrucVersion = 0x00010000;
  fixed.dwFileVersionMS = high_word_pair(version.file_version);
  fixed.dwFileVersionLS = low_word_pair(version.file_version);
  fixed.dwProductVersionMS = high_word_pair(version.product_version);
  fixed.dwProductVersionLS = low_word_pair(version.product_version);
  fixed.dwFileOS = 0x00040004;  // VOS_NT_WINDOWS32
  fixed.dwFileType = 2;         // VFT_DLL
  std::memcpy(block.data(), &header, sizeof(header));
  std::memcpy(block.data() + fixed_offset, &fixed, sizeof(fixed));
  // With no translations the vector's data pointer may be null, so the copy is skipped rather than
  // handing memcpy a null source.
  if (count > 0) {
    std::memcpy(block.data() + translations_offset, version.translations.data(),
                count * sizeof(DWORD));
  }
  return block;
}

// The module is opened without calling its entry; when it is already loaded the system loader
// hands back the loaded one.
std::optional<std::vector<unsigned char>> read_block(const WCHAR* path) {
  // Each failure sets its own last error: no path, a path that cannot be mapped, a file that
  // cannot be opened, or a module without a version resource.
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  const std::optional<std::string> linux_path = win::to_linux_path(path);
  if (!linux_path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  const win::detail::Library library = win::detail::open_library(*linux_path, nullptr);
  if (!library) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  const win::ModuleImage* image = win::detail::module_image(library.get());
  if (image == nullptr || image->resources == nullptr || image->resources->version == nullptr) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return std::nullopt;
  }
  return serialise(*image->resources->version);
}

// Only ASCII A to Z are folded to lower case; every other character must match exactly, and
// strings of different length never match.
bool equal_ignoring_case(std::u16string_view a, std::u16string_view b) {
  const auto lower = [](char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// The handle is zeroed even when the call fails, and 0 is returned for every failure with the last
// error left by read_block.
DWORD GetFileVersionInfoSizeW(const WCHAR* path, DWORD* handle) {
  if (handle != nullptr) *handle = 0;
  const auto block = read_block(path);
  return block ? static_cast<DWORD>(block->size()) : 0;
}

// The handle argument is ignored; the block is rebuilt from the file, so a buffer exactly the size
// reported by GetFileVersionInfoSizeW is enough.
BOOL GetFileVersionInfoW(const WCHAR* path, DWORD /*handle*/, DWORD size, void* data) {
  if (data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto block = read_block(path);
  if (!block) return FALSE;
  if (block->size() > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, block->data(), block->size());
  return TRUE;
}

BOOL VerQueryValueW(const void* data, const WCHAR* sub_block, void** buffer, UINT* length) {
  if (data == nullptr || sub_block == nullptr || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BlockHeader header{};
  std::memcpy(&header, data, sizeof(header));
  if (header.magic != block_magic) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The out-parameter is a non-const void**, so the const is dropped to hand back pointers into
  // the caller's block.
  auto* bytes = static_cast<unsigned char*>(const_cast<void*>(data));
  const std::u16string_view query(sub_block);
  // The root query must match exactly, while the translation path below is compared ignoring ASCII
  // case.
  if (query == u"\\") {
    *buffer = bytes + fixed_offset;
    if (length != nullptr) *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
  }
  if (equal_ignoring_case(query, u"\\VarFileInfo\\Translation")) {
    *buffer = bytes + translations_offset;
    // Four bytes per entry, so it is 0 when the resource lists no translations, yet the call still
    // succeeds.
    if (length != nullptr) *length = static_cast<UINT>(header.translation_count * sizeof(DWORD));
    return TRUE;
  }
  SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
  return FALSE;
}
