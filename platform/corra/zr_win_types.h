// The Windows handle types that cross the host interface here. Kept to the minimum until the
// Windows layer provides them; the declarations match its opaque handle form.
#pragma once

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
struct HWND__;
typedef HWND__* HWND;
