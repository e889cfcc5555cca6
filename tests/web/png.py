"""PNG reading for screenshot comparison: 8-bit greyscale, RGB and RGBA
images without interlacing (what Chromium and the game write), decoded with
zlib into rows of RGB bytes."""

import struct
import zlib

_CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


class PngError(Exception):
    pass


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb  # rgb: bytes, 3 per pixel, rows top-down

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i : i + 3])


def decode(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError("not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in _CHANNELS or interlace:
        raise PngError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    channels = _CHANNELS[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) != (stride + 1) * height:
        raise PngError("image data has the wrong length")
    rows = _unfilter(raw, stride, height, channels)
    return Image(width, height, _to_rgb(rows, width, height, channels))


def _unfilter(raw, stride, height, bpp):
    out = bytearray(stride * height)
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1 : start + 1 + stride])
        if kind == 0:
            pass
        elif kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            line = _add_bytes(line, prev)
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                if i >= bpp:
                    a, c = line[i - bpp], prev[i - bpp]
                else:
                    a = c = 0
                b = prev[i]
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        else:
            raise PngError(f"unknown row filter {kind}")
        out[y * stride : (y + 1) * stride] = line
        prev = line
    return out


_LOW7 = None


def _add_bytes(a, b):
    """Byte-wise sum modulo 256 of two equal-length buffers, all at once
    (carries kept out of each byte's top bit)."""
    n = len(a)
    low = int.from_bytes(b"\x7f" * n, "little")
    x, y = int.from_bytes(a, "little"), int.from_bytes(b, "little")
    s = ((x & low) + (y & low)) ^ ((x ^ y) & ~low & ((1 << (8 * n)) - 1))
    return bytearray(s.to_bytes(n, "little"))


def _to_rgb(rows, width, height, channels):
    if channels == 3:
        return bytes(rows)
    out = bytearray(width * height * 3)
    if channels == 4:
        out[0::3], out[1::3], out[2::3] = rows[0::4], rows[1::4], rows[2::4]
    elif channels == 1:
        out[0::3] = out[1::3] = out[2::3] = rows
    else:
        grey = rows[0::2]
        out[0::3] = out[1::3] = out[2::3] = grey
    return bytes(out)


def encode(image):
    """An RGB image as PNG (for keeping failing screenshots next to the report)."""
    stride = image.width * 3
    raw = b"".join(b"\x00" + image.rgb[y * stride : (y + 1) * stride] for y in range(image.height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")


def compare(a, b, threshold=24):
    """How many pixels differ by more than threshold levels in some channel."""
    if (a.width, a.height) != (b.width, b.height):
        raise PngError(f"sizes differ: {a.width}x{a.height} and {b.width}x{b.height}")
    off = 0
    ra, rb = a.rgb, b.rgb
    stride = a.width * 3
    for y in range(a.height):
        la, lb = ra[y * stride : (y + 1) * stride], rb[y * stride : (y + 1) * stride]
        if la == lb:
            continue
        for x in range(0, stride, 3):
            if (
                abs(la[x] - lb[x]) > threshold
                or abs(la[x + 1] - lb[x + 1]) > threshold
                or abs(la[x + 2] - lb[x + 2]) > threshold
            ):
                off += 1
    return off
