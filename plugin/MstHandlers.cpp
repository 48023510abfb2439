/*
 * Connects the picture decoder to the plug-in's registration table. Checking and querying read
 * only the header, while decoding reads the whole file and converts its pixels into the caller's
 * block. The info handler's sides and depth must reach the decode handler unchanged.
 */
#include "plugin/MstHandlers.h"

#include <cstring>

#include "plugin/MstDecoder.h"

namespace imgplugin {

void RegisterMstPlugin() {
    // Must come first: it wipes the whole table, and file types are appended to what is there.
    ClearRegistration();
    RegisterVersion("00IN");
    RegisterDescription("MST Plugin");
    RegisterFileType("*.MST", "MST FILE(*.mst)");
    RegisterHandlers(MstCheckHandler, MstInfoHandler, MstDecodeHandler);
}

int MstCheckHandler(const char* fileName) {
    return TestMstHeader(fileName, nullptr);
}

int MstInfoHandler(const char* fileName, PictureInfo* info) {
    return TestMstHeader(fileName, info);
}

int MstDecodeHandler(const char* fileName, PictureRequest* request) {
    MstDecoder decoder;
    if (!decoder.DecodeFile(fileName))
        return 0;
    const MstHeader& h = decoder.header;
    // The pixel block was sized from an earlier read of the file, so a header that differs now
    // must not be copied into it.
    if (request->width != h.width || request->height != h.height || request->bitCount != 32) {
        return 0;
    }
    std::size_t count = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    // A stream that ends early leaves too few pixels: broken data, not a partial picture.
    if (static_cast<std::size_t>(decoder.output.Used()) < count * 4)
        return 0;
    const std::uint8_t* from = decoder.output.Data();
    std::uint8_t* to = request->pixels;
    // Red-green-blue-alpha becomes blue-green-red-alpha; the rows keep their bottom-up order.
    for (std::size_t k = 0; k < count; ++k) {
        std::uint32_t v;
        std::memcpy(&v, from + 4 * k, 4);
        // Bytes 11 22 33 44 load as 0x44332211 and become 0x44112233, stored as 33 22 11 44.
        v = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        std::memcpy(to + 4 * k, &v, 4);
    }
    return 1;
}

}  // namespace imgplugin
