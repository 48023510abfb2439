// Reads 8-bit RGB and RGBA PNG files (not interlaced) into RGBA bytes, and compares two
// pictures per pixel.

import { inflateSync } from 'node:zlib';

export function decodePng(bytes) {
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  if (!bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG file');
  let width = 0, height = 0, colourType = 0;
  const data = [];
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || (colourType !== 2 && colourType !== 6) || body[12] !== 0)
        throw new Error('only 8-bit RGB or RGBA PNG files without interlacing are read');
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[x - channels] : 0;
      const b = up[x];
      const c = x >= channels ? up[x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[x] = value & 0xFF;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; ++i)
    rows.copy(rgba, i * 4, i * channels, i * channels + 3);
  return { width, height, rgba };
}

// The share of pixels whose channels all lie within `tolerance` of the other picture's, and
// the largest difference seen; within `region` ({ left, top, right, bottom }) alone if given.
export function comparePictures(a, b, tolerance, region = null) {
  if (a.width !== b.width || a.height !== b.height)
    return { same: 0, largest: 255, size: `${a.width}x${a.height} vs ${b.width}x${b.height}` };
  const { left, top, right, bottom } = region ?? { left: 0, top: 0, right: a.width,
                                                   bottom: a.height };
  let same = 0, largest = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = left; x < right; ++x) {
      const i = y * a.width + x;
      let worst = 0;
      for (let c = 0; c < 3; ++c)
        worst = Math.max(worst, Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]));
      if (worst <= tolerance) ++same;
      largest = Math.max(largest, worst);
    }
  }
  return { same: same / ((right - left) * (bottom - top)), largest };
}

// The colour at (x, y) as [r, g, b].
export function pixelAt(picture, x, y) {
  const i = (y * picture.width + x) * 4;
  return [picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]];
}
