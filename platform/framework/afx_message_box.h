// Message boxes of the framework, captioned with the current module's application name.
#pragma once

#include "platform/release/host_text.h"
#include "platform/win/message_box.h"
#include "platform/win/types.h"

// The caption is the application object's name; for an application constructed without a name
// (and for the host program) it is the current module's file title, e.g.
// "tarvo_vk42r63r_en15_32_12" for C:\drivers\tarvo_vk42r63r_en15_32_12.vrd. help_id is accepted for
// the framework's shape; there is no help here.
int AfxMessageBox(const host_char* text, UINT type = MB_OK, UINT help_id = 0);
