#pragma once
// The MST side of the image plug-in: its texts and the three handlers of the registration
// table.

#include "plugin/PluginShell.h"

namespace imgplugin {

// Clears the table and registers "00IN", "MST Plugin", the MST file type and the handlers.
void RegisterMstPlugin();

int MstCheckHandler(const char* fileName);
int MstInfoHandler(const char* fileName, PictureInfo* info);
int MstDecodeHandler(const char* fileName, PictureRequest* request);

}  // namespace imgplugin
