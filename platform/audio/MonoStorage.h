#pragma once
// Mono samples are kept in OpenAL as stereo with both channels equal: OpenAL Soft pans a mono
// source (a few dB down on each side at the centre, more or less with the player's HRTF or
// stereo-encoding settings), while a stereo source on direct channels reaches the outputs
// unchanged, as a centred mono buffer did on the device the game was mixed for. Byte offsets
// are the caller's, in the mono layout. Internal to the audio layer.

#include <cstdint>

// Writes `count` mono bytes starting at mono byte `offset` into both channels of `storage`.
void WriteMonoAsStereo(std::uint8_t* storage, std::uint32_t sampleBytes, std::uint32_t offset,
                       const std::uint8_t* from, std::uint32_t count);
// Reads them back from the left channel.
void ReadMonoFromStereo(const std::uint8_t* storage, std::uint32_t sampleBytes,
                        std::uint32_t offset, std::uint8_t* to, std::uint32_t count);
