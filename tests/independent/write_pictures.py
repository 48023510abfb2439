#!/usr/bin/python3
# Writes pictures in layouts ImageMagick does not make: bitmaps stored top-down (a negative
# height) and Targa files whose first row is the top one. Standard library only.
#
#   write_pictures.py KIND WIDTH HEIGHT SOURCE.rgba OUTPUT
#
# KIND is bmp24-topdown, bmp32-topdown, tga32-topleft or tga24-bottomleft; SOURCE holds the picture as rows of
# red, green, blue, alpha bytes, top row first.

import struct
import sys


def bmp(bits, width, height, rgba):
    stride = (width * bits + 31) // 32 * 4
    rows = bytearray()
    for y in range(height):
        row = bytearray()
        for x in range(width):
            r, g, b, a = rgba[(y * width + x) * 4:(y * width + x) * 4 + 4]
            row += bytes((b, g, r, a)) if bits == 32 else bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, -height, 1, bits, 0, len(rows), 2835, 2835, 0,
                       0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return head + info + rows


def tga(bits, width, height, rgba):
    # Uncompressed true colour; 32 bits: 8 alpha bits, origin at the top left (descriptor
    # bit 5); 24 bits: origin at the bottom left, the last row first.
    descriptor = 0x28 if bits == 32 else 0
    head = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, bits, descriptor)
    rows = range(height) if bits == 32 else range(height - 1, -1, -1)
    pixels = bytearray()
    for y in rows:
        for x in range(width):
            r, g, b, a = rgba[(y * width + x) * 4:(y * width + x) * 4 + 4]
            pixels += bytes((b, g, r, a)) if bits == 32 else bytes((b, g, r))
    return head + pixels


def main():
    kind, width, height, source, output = sys.argv[1:6]
    width, height = int(width), int(height)
    with open(source, "rb") as f:
        rgba = f.read()
    if len(rgba) != width * height * 4:
        sys.exit("the source does not hold %d x %d pixels" % (width, height))
    if kind == "bmp24-topdown":
        data = bmp(24, width, height, rgba)
    elif kind == "bmp32-topdown":
        data = bmp(32, width, height, rgba)
    elif kind == "tga32-topleft":
        data = tga(32, width, height, rgba)
    elif kind == "tga24-bottomleft":
        data = tga(24, width, height, rgba)
    else:
        sys.exit("unknown kind " + kind)
    with open(output, "wb") as f:
        f.write(data)


main()
