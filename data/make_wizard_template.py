#!/usr/bin/env python3
"""Writes vorn_def.qvt, the document the wizard opens when no document is open: a document of
the group method (the "Group" parameter True) with no harness data yet and a test sequence of
one full test of MAIN, so that what the wizard's steps fill in compiles. The struct module alone.

Run it again after changing the layout:
    python3 data/make_wizard_template.py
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


def block(rtype, version, records=b"", count=0):
    return i16(rtype) + i16(version) + i16(0) + i16(count) + i16(0) + txt("") + records


DOCUMENT_PARAMETER = 1
BOOLEAN_TYPE = 1


def i32(v):
    return struct.pack("<i", v)


def wizard_template():
    header = txt("VORN 6.0") + txt("1j") + i16(0) + dbl(0.0) + i16(0) + txt("")
    # row, step, command, parameter, description, comment
    full_test = i32(1) + i16(1) + txt("TEST") + txt("MAIN") + txt("FULL TEST") + txt("")
    group = txt("Group") + i16(DOCUMENT_PARAMETER) + txt("True") + i16(BOOLEAN_TYPE)
    return (header + block(150, 1) + block(130, 1, full_test, 1) + block(140, 1, group, 1) +
            block(999, 1))


if __name__ == "__main__":
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vorn_def.qvt")
    with open(path, "wb") as f:
        f.write(wizard_template())
