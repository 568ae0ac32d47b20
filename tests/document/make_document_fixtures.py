#!/usr/bin/env python3
"""Writes the golden document files under fixtures/ with the struct module alone.

These bytes are made without our own writer, so the codec and the reader/writer tests compare
against an independent picture of the format. Run it again after changing a fixture:
    python3 tests/document/make_document_fixtures.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "fixtures")


def i16(v):
    return struct.pack("<h", v)


def i32(v):
    return struct.pack("<i", v)


def dbl(v):
    return struct.pack("<d", v)


def txt(s):
    b = s.encode("cp1252") if isinstance(s, str) else s
    return struct.pack("<H", len(b)) + b


# Field kinds of each record layout: h 16-bit, i 32-bit, d double, t text.
LAYOUTS = {
    (150, 1): "hht",
    (10, 1): "ittt",
    (20, 1): "ithhhht",
    (30, 2): "ittt",
    (30, 1): "itt",
    (40, 2): "iht",
    (40, 1): "iht",
    (50, 1): "ithtthhht",
    (60, 1): "ittt",
    (70, 2): "ittttt",
    (70, 1): "itttt",
    (80, 1): "iht",
    (81, 1): "iht",
    (82, 1): "iht",
    (90, 1): "ihdddd",
    (100, 1): "ihtttt",
    (110, 1): "iht",
    (120, 1): "ittt",
    (130, 1): "ihtttt",
    (160, 1): "itttt",
    (140, 1): "thth",
    (215, 0): "ttthh",
    (214, 0): "t",
    (216, 0): "ht",
}

PACK = {"h": i16, "i": i32, "d": dbl, "t": txt}


def header(date=0.0, changed=0):
    return txt("VORN 6.0") + txt("1j") + i16(0) + dbl(date) + i16(changed) + txt("")


def block(rtype, version, netlist, records, layout=None):
    kinds = layout or LAYOUTS[(rtype, version)]
    out = i16(rtype) + i16(version) + i16(0) + i16(len(records)) + i16(netlist) + txt("")
    for rec in records:
        assert len(rec) == len(kinds), (rtype, rec)
        for kind, value in zip(kinds, rec):
            out += PACK[kind](value)
    return out


def end(program=None):
    if program is None:
        return i16(999) + i16(1) + i16(0) + i16(0) + i16(0) + txt("")
    return i16(999) + i16(1) + i16(0) + i16(1) + i16(0) + txt("") + program


def label_rows(filled):
    """Twenty label rows as the reader leaves them: the given ones, then empty rows."""
    rows = list(filled)
    while len(rows) < 20:
        rows.append((0, 0, ""))
    return rows


def crc_step(reg, byte):
    for bit in range(7, -1, -1):
        top = reg & 0x8000
        reg = ((reg << 1) | ((byte >> bit) & 1)) & 0xFFFF
        if top:
            reg ^= 0x1021
    return reg


def whole_program(params):
    """The shortest program an analyzer takes: a header (label "JOB", 128 points) whose test
    parameters hold `params`, two empty sections and the closing FF FF, with its check sum."""
    label = b"JO" + bytes([ord("B") | 0x80])
    head = label.ljust(16, b"\0") + struct.pack(">hhhHH", 0, 128, 10, 0x5A21, 0x0000)
    image = bytearray(head + b"\0\0" + bytes(6) + params.ljust(64, b"\0"))
    image += bytes([0, 0, 0xFF, 0xFF]) * 2 + bytes([0xFF, 0xFF])
    reg = 0
    for byte in image[:26]:
        reg = crc_step(reg, byte)
    pairs = 0
    for i in range(28, len(image)):
        reg = crc_step(reg, image[i])
        if image[i] == 0xFF and image[i - 1] == 0xFF:
            pairs += 1
            if pairs == 3:
                break
    image[26:28] = struct.pack(">H", reg)
    return bytes(image)


# Bytes a text read would change (NUL, ^Z, CR LF) stand among the test parameters.
PROGRAM = whole_program(bytes([0x00, 0x01, 0xAB, 0xCD, 0x00, 0x00, 0xFF, 0x1A, 0x0D, 0x0A, 0x99]))
LONG_TEXT = "".join(chr(ord("A") + i % 26) for i in range(300))


def empty_document():
    return header() + block(150, 1, 0, []) + block(140, 1, 0, []) + end()


def program_document():
    return header(44927.75, -1) + block(150, 1, 0, []) + block(140, 1, 0, []) + end(PROGRAM)


def all_records():
    """Every record type and every version the reader accepts, with a program at the end."""
    b = header(45123.5, -1)
    b += block(150, 1, 0, [(1, 0, "VAR1"), (2, 1, "MANUAL NETLISTS")])
    b += block(10, 1, 0, [(1, "0-000", "J1", "1"), (2, "0-001", "J1", "2")])
    b += block(10, 1, 2, [(0, "MAIN", "", "")])
    b += block(20, 1, 0, [(1, "J1", 2, 0, 0, 0, "A1")])
    b += block(20, 1, 1, [(1, "J2", 4, 2, 1, 5, "")])
    b += block(30, 2, 0, [(7, "W1", "RED", "0"), (8, "W2", "BLU", "WHT")])
    b += block(30, 1, 1, [(1, "W3", "GRN/YEL"), (2, "W4", "BLK"), (3, "W5", "A/B/C")])
    b += block(40, 2, 0, [(1, 1, "RED"), (2, 2, "BLU")])
    b += block(40, 1, 0, [(0, 0, "ORN/VIO")])
    b += block(50, 1, 0, [(1, "DIODE", 1, "W1", "W2", 0, 5, 10, "FWD")])
    b += block(60, 1, 0, [(1, "J1", "1", "W1"), (2, "J1", "2", "(none)")])
    b += block(70, 2, 0, [(1, "G1", "J1", "1", "RED", "0")])
    b += block(70, 1, 1, [(1, "G2", "J2", "1", "GRN/YEL")])
    b += block(80, 1, 0, [(1, 1, "INSERT HARNESS"), (2, 2, b"Caf\xe9 \x80 \x81\x8d\x8f\x90\x9d")])
    b += block(81, 1, 0, [(1, 80, "LABEL A")])
    b += block(82, 1, 0, [(1, 100, "LABEL B")])
    b += block(90, 1, 0, [(1, 1, 5.0, 2.0, 2.0, 0.25), (2, 2, 12.0, 0.04, 0.1, 9.999)])
    b += block(100, 1, 0, [(1, 1, "J1", "1", "J1", "2")])
    b += block(110, 1, 0, [(1, 1, "W1")])
    b += block(120, 1, 1, [(1, "J2", "DS1", "COM")])
    b += block(130, 1, 0, [(1, 1, "CONTINUITY", "", "Check", "1"), (2, 2, "MSG", "1", "", LONG_TEXT)])
    b += block(160, 1, 2, [(1, "NET1", "NET", "J1-1 J1-2", "note")])
    b += block(140, 1, 0, [("Switches", 1, "1", 2), ("TestVoltage", 1, "12", 3)])
    b += block(215, 0, 9999, [("VAR1", "P-100", "ST1", 3, -1)])
    b += block(214, 0, 9999, [("FC1,VAR1",)])
    b += block(216, 0, 9999, [(-1, "VAR1"), (0, "MANUAL NETLISTS")])
    b += end(PROGRAM)
    return b


def two_variants():
    """A document as the writer lays it out: MAIN, two variants and the manual netlist.

    Every value is one the tables store unchanged, so a read followed by a write gives these
    bytes back: trimmed texts, fixture and connector rows numbered 1..n, full label arrays,
    parameters in list order with their own data types.
    """
    b = header(45200.25, 0)
    b += block(150, 1, 0, [(1, 0, "VAR1"), (2, 0, "VAR2"), (3, 1, "MANUAL NETLISTS")])
    # 10 fixture: MAIN, VAR1 own rows, VAR2 and the manual netlist linked to MAIN.
    b += block(10, 1, 0, [(1, "0-000", "J1", "1"), (2, "0-001", "J1", "2"), (3, "0-002", "J2", "1")])
    b += block(10, 1, 1, [(1, "1-000", "J3", "1")])
    b += block(10, 1, 2, [(0, "MAIN", "", "")])
    b += block(10, 1, 3, [(0, "MAIN", "", "")])
    # 20 connectors
    b += block(20, 1, 0, [(1, "J1", 2, 0, 0, 0, ""), (2, "J2", 1, 0, 0, 0, "")])
    b += block(20, 1, 1, [(1, "J3", 1, 0, 0, 0, "B2")])
    b += block(20, 1, 2, [(1, "J1", 2, 0, 0, 0, "")])
    # 30 wires
    b += block(30, 2, 0, [(1, "W1", "RED", "0"), (2, "W2", "0", "0")])
    b += block(30, 2, 1, [(1, "W3", "BLU", "WHT")])
    # 40 colours
    b += block(40, 2, 0, [(1, 1, "RED"), (2, 2, "BLU"), (3, 3, "WHT")])
    # 60 pins
    b += block(60, 1, 0, [(1, "J1", "1", "W1"), (2, "J1", "2", "W1"), (3, "J2", "1", "(none)")])
    b += block(60, 1, 1, [(1, "J3", "1", "W3")])
    b += block(60, 1, 2, [(1, "J1", "1", "(none)")])
    # 70 groups
    b += block(70, 2, 2, [(1, "G1", "J1", "1", "RED", "0")])
    # 80/81/82 messages of MAIN
    b += block(80, 1, 0, [(1, 1, "INSERT HARNESS"), (2, 2, "PASS")])
    b += block(81, 1, 0, label_rows([(1, 80, "LBL ONE")]))
    # 90 test parameters
    b += block(90, 1, 0, [(1, 1, 5.0, 2.0, 2.0, 2.5)])
    # 130 sequence
    b += block(130, 1, 0, [(1, 1, "MESSAGE", "1", "INSERT HARNESS", ""),
                           (2, 2, "NET", "VAR1", "NET TEST", "")])
    # 160 manual netlists
    b += block(160, 1, 3, [(1, "NET1", "NET", "J1-1 J1-2", ""), (2, "NET1", "UNC", "J2-1", "spare")])
    # 140 parameters (values read from a file are texts, so they are always written back)
    b += block(140, 1, 0, [("ManualNet", 1, "1", 2), ("TestVoltage", 1, "12", 3),
                           ("PartNumber", 1, "PN-42", 0)])
    b += end()
    return b


def out_of_order():
    """The blocks of a small document in an order the writer never uses."""
    b = header()
    b += block(140, 1, 0, [("Switches", 1, "1", 2)])
    b += block(60, 1, 0, [(1, "J1", "1", "W1")])
    b += block(30, 2, 0, [(1, "W1", "RED", "0")])
    b += block(150, 1, 0, [(1, 0, "VAR1")])
    b += block(20, 1, 1, [(1, "J9", 3, 0, 0, 0, "")])
    b += block(20, 1, 0, [(1, "J1", 1, 0, 0, 0, "")])
    b += block(216, 0, 9999, [(0, "VAR1")])
    b += block(10, 1, 0, [(1, "0-000", "J1", "1")])
    b += end()
    return b


def stored_booleans():
    """Yes/no fields stored as 1, not -1: the changed-since-compile flag of the header, a
    netlist marked complete and a netlist in the assembly order. They go back unchanged."""
    b = header(45000.5, 1) + block(150, 1, 0, []) + block(140, 1, 0, [])
    b += block(215, 0, 9999, [("MAIN", "P-1", "ST1", 2, 1), ("OTHER", "P-2", "ST2", 0, 0)])
    b += block(216, 0, 9999, [(1, "MAIN"), (0, "OTHER")])
    b += end()
    return b


def import_tabs():
    """A source for the table import: directory records whose number fields differ from their
    positions (VAR3 is the third record but holds 9), a manual netlist in between, MAIN-only
    blocks before the pins, a tab linked to MAIN's fixture, customer lists at the end."""
    b = header()
    b += block(150, 1, 0, [(7, 0, "VAR1"), (1, 1, "MANUAL NETLISTS"), (9, 0, "VAR3")])
    b += block(10, 1, 0, [(1, "0-000", "J1", "1")])
    b += block(10, 1, 3, [(0, "MAIN", "", "")])
    b += block(20, 1, 0, [(1, "J1", 2, 0, 0, 0, "")])
    b += block(20, 1, 1, [(1, "J7", 7, 0, 0, 0, "")])
    b += block(20, 1, 3, [(1, "J3A", 3, 1, 0, 0, "G1"), (2, "J3B", 4, 0, 0, 0, "")])
    b += block(30, 2, 0, [(i, "W%d" % i, "RED", "0") for i in range(1, 6)])
    b += block(30, 1, 3, [(1, " W 1 ", "GRN/YEL")])
    b += block(40, 2, 0, [(1, 1, "PNK")])
    b += block(60, 1, 0, [(1, "J1", "1", "W1"), (2, "J1", "2", "W2")])
    b += block(80, 1, 0, [(1, 5, "IMPORTED")])
    b += block(81, 1, 0, label_rows([(1, 80, "LBL")]))
    b += block(160, 1, 2, [(1, "BLOCK", "NET", "J1-1", "")])
    b += block(140, 1, 0, [("Switches", 1, "1", 2)])
    b += block(215, 0, 9999, [("VAR1", "P", "S", 2, -1)])
    b += block(214, 0, 9999, [("F1,VAR1",)])
    b += block(216, 0, 9999, [(-1, "VAR1")])
    b += end()
    return b


def import_bad_version():
    """A wire block of a version no reader knows, before the pins of the same tab."""
    b = header()
    b += block(150, 1, 0, [(1, 0, "VAR1")])
    b += block(30, 3, 1, [(1, "W1", "RED", "0")], layout="ittt")
    b += block(60, 1, 1, [(1, "J1", "1", "W1")])
    b += end()
    return b


def unnumbered_sets():
    """Fifteen test parameter sets as an older save left a PID import of sets 1 and 2 with set 3
    filled in afterwards: only the imported sets numbered, every other one numbered 0, the sets
    not filled in 0 throughout."""
    sets = [(0, 1, 5.0, 2.0, 2.0, 2.5), (0, 2, 12.0, 0.04, 0.1, 10.0), (0, 0, 6.0, 1.0, 1.0, 5.0)]
    sets += [(0, 0, 0.0, 0.0, 0.0, 0.0)] * 12
    return header() + block(150, 1, 0, []) + block(90, 1, 0, sets) + block(140, 1, 0, []) + end()


FIXTURES = {
    "import_tabs.qvf": import_tabs,
    "import_bad_version.qvf": import_bad_version,
    "empty.qvf": empty_document,
    "program.qvf": program_document,
    "all_records.qvf": all_records,
    "two_variants.qvf": two_variants,
    "out_of_order.qvf": out_of_order,
    "stored_booleans.qvf": stored_booleans,
    "unnumbered_sets.qvf": unnumbered_sets,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in FIXTURES.items():
        data = make()
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    assert len(empty_document()) == 64


if __name__ == "__main__":
    main()
