// Placeholder until the image reader lands: every file is refused.
#include "platform/gfx/image/ImageFile.h"

DeviceResult CreateTextureFromFile(GraphicsDevice&, const char*, std::unique_ptr<DeviceTexture>&,
                                   ImageFileInfo&) {
    return DeviceFailed;
}
