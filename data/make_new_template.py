#!/usr/bin/env python3
"""Writes New.qvt, the empty document that File > New starts from, with the struct module alone.

The layout: the header (format name, release, reserved, last compile date, changed flag,
comment), an empty netlist directory (150), MAIN's fifteen test parameter sets (90), numbered 1
to 15 with their values 0 for the user to fill in (the Test Parameters window adds no rows), an
empty system parameters (140) block, the end record.
Run it again after changing the layout:
    python3 data/make_new_template.py
"""
import os
import struct


def i16(v):
    return struct.pack("<h", v)


def dbl(v):
    return struct.pack("<d", v)


def txt(s):
    b = s.encode("cp1252")
    return struct.pack("<H", len(b)) + b


def i32(v):
    return struct.pack("<i", v)


def block(rtype, version, records=b"", count=0):
    return i16(rtype) + i16(version) + i16(0) + i16(count) + i16(0) + txt("") + records


def header():
    return txt("VORN 6.0") + txt("1j") + i16(0) + dbl(0.0) + i16(0) + txt("")


TEST_PARAMETER_SETS = 15


def test_parameter_sets():
    # sequence, set number, drive voltage, sink current, threshold 1, threshold 2
    records = b"".join(i32(0) + i16(n) + dbl(0.0) * 4 for n in range(1, TEST_PARAMETER_SETS + 1))
    return block(90, 1, records, TEST_PARAMETER_SETS)


def new_template():
    return header() + block(150, 1) + test_parameter_sets() + block(140, 1) + block(999, 1)


if __name__ == "__main__":
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "New.qvt")
    with open(path, "wb") as f:
        f.write(new_template())
