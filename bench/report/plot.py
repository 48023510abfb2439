"""The frame-interval plot as a PNG, drawn by hand (no plotting library here): one dot per
interval against its index, the 16.67 ± 2 ms band shaded, grid lines every 10 ms labelled with
a small digit font, dots outside the band in red."""
import struct
import zlib

WIDTH, HEIGHT, LEFT, TOP, BOTTOM = 1000, 420, 40, 10, 20
TOP_MS = 50.0
# 3 x 5 digits, rows top to bottom.
GLYPHS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]


def write_png(path, pixels):
    raw = b"".join(b"\0" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_interval_plot(path, intervals, frame_ms):
    rows = [bytearray(b"\xff" * WIDTH * 3) for _ in range(HEIGHT)]
    plot_h = HEIGHT - TOP - BOTTOM

    def put(x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            rows[y][3 * x:3 * x + 3] = bytes(colour)

    def y_of(ms):
        return TOP + int((1 - min(ms, TOP_MS) / TOP_MS) * (plot_h - 1))

    for y in range(y_of(frame_ms + 2), y_of(frame_ms - 2) + 1):
        for x in range(LEFT, WIDTH):
            put(x, y, (210, 240, 210))
    for ms in range(0, int(TOP_MS) + 1, 10):
        y = y_of(ms)
        for x in range(LEFT, WIDTH):
            put(x, y, (200, 200, 200) if ms else (0, 0, 0))
        for i, digit in enumerate(str(ms)):
            glyph = GLYPHS[int(digit)]
            for gy in range(5):
                for gx in range(3):
                    if glyph[gy * 3 + gx] == "1":
                        for sy in range(2):
                            for sx in range(2):
                                put(8 + i * 8 + gx * 2 + sx, y - 5 + gy * 2 + sy, (0, 0, 0))
    for x in range(LEFT, WIDTH):
        put(x, y_of(frame_ms), (120, 160, 120))
    for y in range(TOP, HEIGHT - BOTTOM):
        put(LEFT, y, (0, 0, 0))
    span = max(1, len(intervals))
    for i, ms in enumerate(intervals):
        x = LEFT + 1 + int(i * (WIDTH - LEFT - 2) / span)
        colour = (30, 60, 200) if abs(ms - frame_ms) <= 2 else (220, 30, 30)
        y = y_of(ms)
        for dy in (0, 1):
            put(x, y + dy, colour)
            put(x + 1, y + dy, colour)
    write_png(path, rows)
