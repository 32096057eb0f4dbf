// The "Static" class: texts, group frames and pictures. It takes no input.
#include "platform/win/window_internal.h"

namespace win::detail {

LRESULT static_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace win::detail
