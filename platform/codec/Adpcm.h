#pragma once
// Stands in for the two ADPCM codecs that every Windows installation ships with its Audio
// Compression Manager: IMA ADPCM (WAVE tag 0x0011) and Microsoft ADPCM (0x0002), 4 bits per
// sample, one or two channels, decoded block by block. Leaves out the encoders.

#include <cstddef>
#include <cstdint>

#include "platform/WaveFormat.h"

constexpr std::uint16_t AdpcmTagMs = 0x0002;
constexpr std::uint16_t AdpcmTagIma = 0x0011;

// One WAVE format chunk of an ADPCM encoding: the decoders need only its fixed fields, since
// they take Microsoft ADPCM with the standard coefficient table alone.
using AdpcmFormat = WaveFormat;

// Reads a format chunk (16 bytes, then the extra size at 16 and the extra bytes from 18;
// `size` is what the chunk holds). False when these decoders do not take it: another tag, a
// channel count, sample width or block size they cannot decode, a coefficient table that is
// missing, short or not the standard one. The caller then falls back to another decoder.
bool ReadAdpcmFormat(const std::uint8_t* chunk, std::size_t size, AdpcmFormat& format);

// Sample frames per whole block.
std::size_t AdpcmFramesPerBlock(const AdpcmFormat& format);

// Sample frames that a block of `bytes` bytes decodes to (a file's last block may be short;
// bytes past the block align are not part of the block); 0 when it cannot hold its header.
std::size_t AdpcmBlockFrames(const AdpcmFormat& format, std::size_t bytes);

// Decodes one block into interleaved 16-bit samples (room for AdpcmBlockFrames frames) and
// returns the frames written: 0 when the header is damaged (a step index past the table, a
// predictor the table lacks). Never reads past `bytes`.
std::size_t DecodeAdpcmBlock(const AdpcmFormat& format, const std::uint8_t* block,
                             std::size_t bytes, std::int16_t* out);
