#!/usr/bin/env python3
"""Makes the hostile seeds of tests/fuzz/corpus/Image: pictures that cost far more to decode
than their bytes suggest (the progressive JPEG of tests/support/HostileImages.h), and pictures
of 8,192 x 8,192 pixels from a few bytes.

    tests/fuzz/MakeImageSeeds.py tests/fuzz/corpus/Image
"""
import pathlib
import struct
import sys
import zlib


def segment(marker, body):
    return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + bytes(body)


def progressive_jpeg(width, height, scans, data_bytes):
    out = bytes([0xFF, 0xD8])
    out += segment(0xDB, [0x00] + [1] * 64)
    out += segment(0xC2, [8, height >> 8, height & 255, width >> 8, width & 255, 1, 1, 0x11, 0])
    out += segment(0xC4, [0x00, 1] + [0] * 15 + [0])
    out += segment(0xDA, [1, 1, 0x00, 0, 0, 0x00]) + bytes(data_bytes)
    for _ in range(1, scans):
        out += segment(0xDA, [1, 1, 0x00, 0, 0, 0x10])
    return out + bytes([0xFF, 0xD9])


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def grey_png(width, height):
    rows = b"".join(b"\x00" + bytes(width) for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    folder = pathlib.Path(sys.argv[1])
    seeds = {
        # The 8,192-pixel picture of a few hundred bytes whose scans never end.
        "hostile-progressive-8192-scans-200.jpg": progressive_jpeg(8192, 8192, 200, 16),
        # Within the size, beyond the scans.
        "hostile-progressive-512-scans-1000.jpg": progressive_jpeg(512, 512, 1000, 512),
        # Within the scans, too few bytes for its blocks.
        "hostile-jpeg-4096-in-134-bytes.jpg": progressive_jpeg(4096, 4096, 1, 16),
        "hostile-png-8192.png": grey_png(8192, 8192),
    }
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
