// Stands in for the driver side of the Audio Compression Manager: enumeration, details, format
// tags and format suggestion. The two ADPCM drivers that Windows ships are built in and come
// first; every FFmpeg audio decoder follows, with the WAVE tags of FFmpeg's table, and FFmpeg
// is only opened when an enumeration goes past the built-in drivers. The list never changes.

#include "platform/codec/AudioCodec.h"

#include "platform/codec/Adpcm.h"
#include "platform/codec/CodecInternal.h"

namespace {

const std::vector<CodecDriver>& BuiltInDrivers() {
    static const std::vector<CodecDriver> drivers = {
        {"msadpcm", "Microsoft ADPCM", nullptr, {AdpcmTagMs}},
        {"imaadpcm", "IMA ADPCM", nullptr, {AdpcmTagIma}},
    };
    return drivers;
}

}  // namespace

bool CodecDriverTakes(const CodecDriver& driver, const std::uint8_t* source,
                      std::size_t sourceSize) {
    WaveFormat from = ReadWaveFormat(source, sourceSize);
    if (!CodecDriverAccepts(driver, from.formatTag) || from.channels == 0 ||
        from.samplesPerSecond == 0 || from.samplesPerSecond > WaveMaxSamplesPerSecond) {
        return false;
    }
    AdpcmFormat adpcm;
    return driver.codec || ReadAdpcmFormat(source, sourceSize, adpcm);
}

bool CodecDriverEnum(CodecDriverEnumCallback callback, void* instance) {
    if (!callback)
        return false;
    for (const CodecDriver& driver : BuiltInDrivers()) {
        if (!callback(&driver, instance, CodecSupportCodec))
            return true;
    }
    // Only now is FFmpeg needed.
    for (const CodecDriver& driver : FfmpegDrivers()) {
        if (!callback(&driver, instance, CodecSupportCodec))
            return true;
    }
    return true;
}

bool CodecDriverGetDetails(CodecDriverId driver, CodecDriverDetails& details) {
    if (!driver)
        return false;
    details.shortName = driver->shortName;
    details.longName = driver->longName;
    details.formatTagCount = static_cast<int>(driver->formatTags.size());
    return true;
}

bool CodecDriverOpen(CodecDriverId driver, CodecDriverHandle& handle) {
    handle.driver = driver;
    return driver != nullptr;
}

void CodecDriverClose(CodecDriverHandle& handle) {
    handle.driver = nullptr;
}

bool CodecFormatTagDetails(const CodecDriverHandle& handle, int index, std::uint16_t& formatTag) {
    if (!handle.driver || index < 0 ||
        index >= static_cast<int>(handle.driver->formatTags.size())) {
        return false;
    }
    formatTag = handle.driver->formatTags[static_cast<std::size_t>(index)];
    return true;
}

bool CodecFormatSuggest(const CodecDriverHandle& handle, const std::uint8_t* source,
                        std::size_t sourceSize, WaveFormat& destination) {
    if (!handle.driver || !source || destination.formatTag != WaveFormatPcm)
        return false;
    WaveFormat from = ReadWaveFormat(source, sourceSize);
    if (!CodecDriverTakes(*handle.driver, source, sourceSize) || 2u * from.channels > 0xFFFFu ||
        2ull * from.channels * from.samplesPerSecond > 0xFFFFFFFFull) {
        return false;
    }
    destination.channels = from.channels;
    destination.samplesPerSecond = from.samplesPerSecond;
    destination.bitsPerSample = 16;
    destination.blockAlign = static_cast<std::uint16_t>(2 * from.channels);
    destination.averageBytesPerSecond = destination.blockAlign * from.samplesPerSecond;
    destination.extraSize = 0;
    return true;
}
