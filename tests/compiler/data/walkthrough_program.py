# The walkthrough netlists' programs (WalkthroughTest.cpp), byte by byte from the rules, with
# their CRC-16 (polynomial 0x1021, start 0, fed bytes 0-25 and 28 up to the third FF FF pair).
# Run: python3 walkthrough_program.py


def s(t):
    b = [ord(c) for c in t]
    b[-1] |= 0x80
    return b


def w(x):
    return [x >> 8, x & 0xFF]


def crc(data):
    r = 0
    for byte in data:
        for bit in range(7, -1, -1):
            top = r & 0x8000
            r = ((r << 1) | ((byte >> bit) & 1)) & 0xFFFF
            if top:
                r ^= 0x1021
    return r


def header(label, points, dwell, param_set):
    img = s(label) + [0] * (16 - len(label))
    img += w(0) + w(points) + w(dwell) + w(0x7994) + w(0x00EA) + w(0) + [0] * 5 + [0]
    return img + param_set * 16


def finish(img):
    fed = img[:26]
    pairs = 0
    for i in range(28, len(img)):
        fed.append(img[i])
        if img[i] == 0xFF and img[i - 1] == 0xFF:
            pairs += 1
            if pairs == 3:
                break
    c = crc(fed)
    img[26], img[27] = c >> 8, c & 0xFF
    return img


def show(name, img):
    print(name, len(img), "bytes, checksum %04X" % ((img[26] << 8) | img[27]))
    print(" ".join("%02X" % b for b in img))


def first_program():
    img = header("T1", 8, 50, [3, 0x64, 0x5C, 0x1A])
    for x in [0x1000, 0x3802, 0xC002, 0xC006, 0xC012, 0x3806, 0x1800, 0x0007, 0x3803, 0x3807,
              0x0005, 0x3801, 0x3805, 0x8800, 0x8804, 0, 0xFFFF]:
        img += w(x)
    for x in [0x2C05, 0x3C00, 0xFC00, 0, 0xFFFF]:
        img += w(x)
    rows = [(0, "0-020", 2, 0, "A1:J1-1", "W1"), (1, "0-020", 3, 4, "A1:J1-2", "S1A"),
            (2, "0-020", 2, 0, "A1:J1-3", "DA"), (3, "0-020", 1, 0, "A1:J1-4", None),
            (4, None, 2, 0, "J2-1", "W1"), (5, None, 3, 4, "J2-2", "S1B"),
            (6, None, 5, 0, "J2-3", "DK"), (7, None, 1, 0, "J2-4", None)]
    for t, lamp, c1, c2, sym, cir in rows:
        if lamp:
            img += [0x60, t, 0, 20, 0x80]
        img += [0, t, c1, c2] + s(sym)
        if cir:
            img += [0x68, t, 0, 0] + s(cir)
    for n, c in [(1, "YEL"), (2, "RED"), (3, "BLU"), (4, "WHT"), (5, "GRN")]:
        img += [0x70, n, 0, 0] + s(c)
    img += [0x78, 5, 0, 0] + s("HELLO")
    img += w(0xFFFF)
    return finish(img)


def second_program():
    img = header("T2", 13, 6, [0x32, 0x28, 0x32, 0x32])
    # EXTRA (moved to 0 by AUTO), then MAIN after its label word.
    for x in [0x8801, 0x8802, 0xF801,
              0x4000, 0x4801, 0x1000, 0x3808, 0xB008, 0xB009, 0xB002, 0xB003, 0x3809, 0x1800,
              0x0000, 0x380A, 0x3804, 0x3805, 0x1000, 0x8806, 0x880B, 0x8806, 0x8807, 0x1800,
              0x680C, 0, 0xFFFF]:
        img += w(x)
    for x in [0xFC0D, 0x3C01, 0x0402, 0x0404, 0xFC00, 0, 0xFFFF]:
        img += w(x)
    rows = [(0, 0, "J1-COM", None), (1, 0, "J1-S1", None), (2, 2, "J1-1", "RA"),
            (3, 2, "J1-2", "RB"), (4, 3, "J1-3", "W5"), (5, 1, "J1-4", None),
            (6, 4, "J1-5d", None), (7, 4, "J1-6", "W7"), (8, 2, "J2-1", "RA"),
            (9, 2, "J2-2", "RB"), (10, 3, "J2-3", "W5"), (11, 4, "J2-4", "W6"),
            (12, 0, "J3-1", None)]
    for t, c1, sym, cir in rows:
        img += [0, t, c1, 0] + s(sym)
        if cir:
            img += [0x68, t, 0, 0] + s(cir)
    for n, c in [(1, "YEL"), (2, "RED"), (3, "BLU"), (4, "GRN")]:
        img += [0x70, n, 0, 0] + s(c)
    img += w(0xFFFF)
    return finish(img)


if __name__ == "__main__":
    show("first", first_program())
    show("second", second_program())
