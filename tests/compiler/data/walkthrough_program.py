# The walkthrough netlist's program (WalkthroughTest.cpp), byte by byte from the rules, with its
# CRC-16 (polynomial 0x1021, start 0, fed bytes 0-25 and 28 up to the third FF FF pair).
def s(t):
    b = [ord(c) for c in t]
    b[-1] |= 0x80
    return b
def w(x): return [x >> 8, x & 0xFF]
img = s("T1") + [0]*14
img += w(0) + w(8) + w(50) + w(0x7994) + w(0x00EA) + w(0) + [0]*5 + [0]
img += [3, 0x64, 0x5C, 0x1A]*16
for x in [0x1000,0x3802,0xC002,0xC006,0xC012,0x3806,0x1800,0x0007,0x3803,0x3807,0x0005,0x3801,0x3805,0x8800,0x8804,0,0xFFFF]:
    img += w(x)
for x in [0x2C05,0x3C00,0xFC00,0,0xFFFF]:
    img += w(x)
rows = [(0,"0-020",2,0,"A1:J1-1","W1"),(1,"0-020",3,4,"A1:J1-2","S1A"),(2,"0-020",2,0,"A1:J1-3","DA"),
        (3,"0-020",1,0,"A1:J1-4",None),(4,None,2,0,"J2-1","W1"),(5,None,3,4,"J2-2","S1B"),
        (6,None,5,0,"J2-3","DK"),(7,None,1,0,"J2-4",None)]
for t,lamp,c1,c2,sym,cir in rows:
    if lamp: img += [0x60, t, 0, 20, 0x80]
    img += [0, t, c1, c2] + s(sym)
    if cir: img += [0x68, t, 0, 0] + s(cir)
for n,c in [(1,"YEL"),(2,"RED"),(3,"BLU"),(4,"WHT"),(5,"GRN")]:
    img += [0x70, n, 0, 0] + s(c)
img += [0x78, 5, 0, 0] + s("HELLO")
img += w(0xFFFF)
def crc(data):
    r = 0
    for byte in data:
        for bit in range(7,-1,-1):
            top = r & 0x8000
            r = ((r << 1) | ((byte >> bit) & 1)) & 0xFFFF
            if top: r ^= 0x1021
    return r
fed = img[:26]
pairs = 0
for i in range(28, len(img)):
    fed.append(img[i])
    if img[i] == 0xFF and img[i-1] == 0xFF:
        pairs += 1
        if pairs == 3: break
c = crc(fed)
img[26], img[27] = c >> 8, c & 0xFF
print(len(img), hex(c))
print(' '.join('%02X' % b for b in img))
