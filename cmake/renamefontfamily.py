#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Copies a TrueType font with another family name in its naming table.

    renamefontfamily.py SOURCE TARGET FAMILY NEW_FAMILY

Qt's offscreen platform on Windows reads its fonts from one folder with FreeType and knows a
font only by the family its file names; there is no substitution as fontconfig's or Wine's. For
the widget tests under Wine, metric-compatible fonts are copied under the family names the
layout asks for. Every name that holds FAMILY (or FAMILY without spaces, as in the PostScript
name) gets NEW_FAMILY instead; the rest of the file stays as it is.
"""
import struct
import sys


def checksum(data):
    data = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}L", data)) & 0xFFFFFFFF


def renamed_naming_table(table, family, new_family):
    table_format, count, strings_start = struct.unpack_from(">3H", table)
    if table_format != 0:
        sys.exit(f"renamefontfamily.py: naming table format {table_format} is not handled")
    replacements = [(family, new_family),
                    (family.replace(" ", ""), new_family.replace(" ", ""))]
    records = bytearray()
    strings = bytearray()
    for index in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack_from(
            ">6H", table, 6 + 12 * index)
        codec = "utf-16-be" if platform in (0, 3) else "mac_roman"
        start = strings_start + offset
        text = table[start:start + length].decode(codec)
        for old, new in replacements:
            text = text.replace(old, new)
        encoded = text.encode(codec)
        records += struct.pack(">6H", platform, encoding, language, name_id, len(encoded),
                               len(strings))
        strings += encoded
    return struct.pack(">3H", 0, count, 6 + len(records)) + records + strings


def main(source, target, family, new_family):
    font = bytearray(open(source, "rb").read())
    table_count = struct.unpack_from(">H", font, 4)[0]
    entries = {}
    for index in range(table_count):
        position = 12 + 16 * index
        entries[bytes(font[position:position + 4])] = position
    name_entry = entries[b"name"]
    offset, length = struct.unpack_from(">2L", font, name_entry + 8)
    table = renamed_naming_table(bytes(font[offset:offset + length]), family, new_family)
    # The new table goes at the end; the old one stays where it was, unreferenced.
    font += b"\0" * (-len(font) % 4)
    struct.pack_into(">3L", font, name_entry + 4, checksum(table), len(font), len(table))
    font += table + b"\0" * (-len(table) % 4)
    head = struct.unpack_from(">L", font, entries[b"head"] + 8)[0]
    struct.pack_into(">L", font, head + 8, 0)
    struct.pack_into(">L", font, head + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    open(target, "wb").write(font)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
