#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Packs RGBA PNG images into a Windows .ico file.

Images of 256 pixels are stored as PNG, as Windows expects for that size; all smaller ones as
uncompressed 32-bit device-independent bitmaps, which every version of Windows reads.

Usage: make-ico.py OUTPUT.ico INPUT.png...
"""

import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_chunks(data):
    pos = len(PNG_SIGNATURE)
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        row = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up = previous[i]
            up_left = previous[i - bpp] if i >= bpp else 0
            predictor = (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]
            row[i] = (row[i] + predictor) & 0xFF
        rows.append(bytes(row))
        previous = row
    return rows


def decode_rgba(data):
    """Returns (width, height, rows of RGBA bytes, top row first)."""
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    idat = b""
    for kind, body in png_chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise ValueError("only 8-bit RGBA PNGs without interlacing are packed")
        elif kind == b"IDAT":
            idat += body
    return width, height, unfilter(zlib.decompress(idat), width, height, 4)


def dib(width, height, rows):
    """A 32-bit bitmap with its AND mask, as an icon entry stores it: bottom row first."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    mask = bytearray()
    mask_stride = (width + 31) // 32 * 4
    for row in reversed(rows):
        mask_row = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    return header + bytes(pixels) + bytes(mask)


def main(output, inputs):
    entries = []
    for path in inputs:
        with open(path, "rb") as file:
            data = file.read()
        width, height, rows = decode_rgba(data)
        image = data if width >= 256 else dib(width, height, rows)
        entries.append((width, height, image))

    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    images = b""
    for width, height, image in entries:
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                 len(image), offset + len(images))
        images += image
    with open(output, "wb") as file:
        file.write(directory + images)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
