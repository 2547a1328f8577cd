#!/usr/bin/env python3
"""Writes the RTF corpus replayed by the rtf_corpus_replay test (tests/fuzz/rtf_corpus/):
hostile files that once froze or fooled the reader and the shapes the fuzzer tries. Run it again
after changing a shape; the files are kept in the repository so the test needs no generator."""
import os
import random
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fuzz", "rtf_corpus")


def chunk(kind, data, length=None):
    length = len(data) if length is None else length
    return struct.pack(">I", length) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_1x1():
    ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    idat = zlib.compress(b"\x00\xff\x00\x00")
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def png_claiming_text(length):
    """A PNG whose text chunk claims `length` bytes but holds a few."""
    ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"tEXt", b"Comment\x00x" * 4, length)


def png_of_size(width, height):
    """A PNG header of the given size with next to no pixel data."""
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"\x00" * 64)) + chunk(b"IEND", b"")


def pict(data, words=b"\\pngblip"):
    return b"{\\pict" + words + b" " + data.hex().encode() + b"}"


def rtf(body):
    return b"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 " + body + b"}"


def files():
    rnd = random.Random(17)
    yield "png_scaled_10000.rtf", rtf(b"a" + pict(png_1x1(), b"\\pngblip\\picscalex10000\\picscaley10000") + b"b")
    yield "png_goal_633600.rtf", rtf(pict(png_1x1(), b"\\pngblip\\picwgoal633600\\pichgoal633600"))
    yield "png_text_chunk_1gib.rtf", rtf(b"x" + pict(png_claiming_text(1 << 30)) + b"y")
    yield "png_text_chunks_ten.rtf", rtf(b"".join(pict(png_claiming_text(1 << 30)) for _ in range(10)))
    yield "png_huge_dimensions.rtf", rtf(pict(png_of_size(60000, 60000)) + pict(png_of_size(9000, 9000)))
    yield "jpeg_truncated.rtf", rtf(pict(b"\xff\xd8\xff\xc0\x00\x11\x08\xff\xff\xff\xff\x03", b"\\jpegblip"))
    yield "deep_nesting.rtf", b"{\\rtf1 " + b"{" * 30000 + b"deep" + b"}" * 30000 + b"}"
    yield "deep_nesting_unclosed.rtf", b"{\\rtf1 " + b"{\\b " * 20000
    yield "huge_bin.rtf", b"{\\rtf1 a{\\pict\\pngblip\\bin999999999999 " + bytes(64) + b"}b}"
    yield "bin_in_text.rtf", b"{\\rtf1 a\\bin4 {}}\\b c\\bin-5 d\\bin}"
    yield "bad_hex.rtf", b"{\\rtf1\\ansicpg936 \\'zz\\'g\\'1\\'\\'c4\\par\\'c4}"
    yield "lone_gbk_and_wide_u.rtf", b"{\\rtf1\\ansicpg936 A\\'c4\\par B\\u-99999999999?\\u65536?\\u99999999999999999999}"
    yield "broken_tables.rtf", (b"{\\rtf1 \\trowd\\cellx1000\\cell\\cell\\row\\row\\nestrow{\\*\\nesttableprops\\trowd}"
                                b"\\intbl a\\cell b\\nestcell\\trowd\\trowd\\cellx-5\\cellx99999999999 c}")
    yield "nuls.rtf", b"{\\rtf1 a\x00b\\'00c{\\fonttbl{\\f0 N\x00ame;}}\\u0?\x00\x00}"
    yield "font_and_colour_tables.rtf", (b"{\\rtf1{\\fonttbl" + b"{\\f99999999999\\fcharset999 x;}" * 100 + b"}"
                                         b"{\\colortbl" + b"\\red999\\green-1\\blue300;" * 300 + b"}\\f-1\\cf299 x}")
    yield "picture_in_picture.rtf", rtf(b"{\\pict\\pngblip{\\pict\\jpegblip 00}" + png_1x1().hex().encode() + b"}")
    yield "long_control_word.rtf", b"{\\rtf1 \\" + b"a" * 100000 + b"123456789012345678901234567890 x}"
    yield "many_pars.rtf", b"{\\rtf1 " + b"\\par" * 50000 + b"}"
    yield "tiny_groups.rtf", b"{\\rtf1 " + b"{\\b a}{\\i b}" * 10000 + b"}"
    yield "unicode_skip_counts.rtf", b"{\\rtf1\\uc99999 \\u20013\\'d6\\'d0 x\\uc-5 \\u20013?y\\uc0\\u-1 z}"
    yield "background_shape.rtf", (b"{\\rtf1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv "
                                   + b"9" * 5000 + b"}}{\\sp{\\sn fillColor}{\\sv -1}}}}}x}")
    for i in range(4):
        yield "random_bytes_%d.rtf" % i, b"{\\rtf1 " + bytes(rnd.getrandbits(8) for _ in range(4096))
        alphabet = b"{}\\'*abfuclpardqhtxn0123456789- ;\x81\xd6\xff\x00"
        yield "random_tokens_%d.rtf" % i, b"{\\rtf1 " + bytes(rnd.choice(alphabet) for _ in range(4096))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in files():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
