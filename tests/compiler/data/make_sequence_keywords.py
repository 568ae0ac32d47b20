#!/usr/bin/env python3
"""Writes sequence_keywords.txt: every sequence keyword with the word it must encode to.

The rows are copied from the keyword lists of the analyzer's sequence notation; the encoding
is worked out here, apart from the compiler: operation * 1024 | sub-operation, and for the
keywords that take a value the value 5 is ORed in (the test encodes "KEYWORD 5").
Columns: keyword, takes-value flag, expected word in hexadecimal.
"""

NO_VALUE = """ADV 25, ADVOFF 24, +ADV 25, -ADV 24, -ALARM 53, AUTO 0D, -BACKGND 54, BEEP 27,
BEEPOFF 26, +BEEP 27, -BEEP 26, CIRCUITS 30, WIRES 30, CLEAR 14, CLEARVARS 13, COLORS 2F,
DOWNLOAD 50, +DRIVE 12, -DRIVE 11, DRIVE 12, DRVON 12, DRIVEOFF 11, DRVOFF 11, DSCOUNT 2B,
EBRKOFF 34, EBRK 35, -EBRK 34, +EBRK 35, END 00, +FAST 51, -FAST 52, IDWELL= 42, ISCOUNT 21,
KVALUE 2A, KWAIT 0B, LAMPOFF 32, LAMP 33, -LAMP 32, +LAMP 33, LITEOFF 5D, LOG 1B, LOGON 1B,
LOGOFF 1A, +LOG 1B, -LOG 1A, LOOP 2E, LSTOP 4D, LSTOPOFF 4E, +LSTOP 4D, -LSTOP 4E,
MISWIREON 5E, MISWIREOFF 5F, NOP 0E, NUMBER 2D, OERP 06, OESN 05, ONESN 0F, ONSSN 10,
OPERATOR 4C, OSSRP 07, PAGE 20, PRINT 17, PRINTON 17, PRINTOFF 16, +PRINT 17, -PRINT 16,
PROBE 1E, PROGRAM 1F, REPEAT 0A, REPORT 04, RESET 08, RETURN 22, RSS 09, RCOUNT++ 3B,
RCOUNT-- 3C, RCOUNT= 3A, RCOUNT> 3D, RCOUNT< 3E, RCOUNT== 3F, RCOUNT=0 41, SCOUNT++ 21,
SCOUNT-- 2B, SCOUNT= 36, SCOUNT> 37, SCOUNT< 38, SCOUNT== 39, SCOUNT=0 40, SDWL 4A,
SDWLOFF 4B, +SDWL 4A, -SDWL 4B, SELECT 4F, SERIAL1 58, SERIAL2 59, SERIAL3 5A, SERIAL4 5B,
SERIAL5 5C, SET 15, STAMP 49, STOP 19, STOPON 19, STOPOFF 18, +STOP 19, -STOP 18, STRING 2C,
SWITCH 23, TESTTIME 57, TIMESTART 55, TIMESTOP 56, UNCOFF 28, UNC 29, -UNC 28, +UNC 29,
XBSET(H) 47, XBCLR(H) 48, XBSET(R) 45, XBCLR(R) 46, XBSET(S) 43, XBCLR(S) 44, XCLEAR 31"""

OP14 = "FORMSIZE 180, PAGESIZE 000, PMESSAGE 080, SKIP 100, SOUND 200, HOLDING*= 280"

WITH_VALUE = """ALARM 38, ASSEMBLE 0D, BACKGND 16, NET 03, CONTINUITY 03, SHORT 0E, TEST 0F,
UWPB 35, SW-OPEN 35, WPB 18, SW-CLOSED 18, BCLR 05, BSET 04, CASE 1A, GOCASE 19, GOSUB 17,
RUN 02, LITE 36, NPROBE 37, PSET 06, BIT1 31, BIT4 30, BIT8 34, BNBL 28, BNBGND 28, BNER 27,
BNHR 2A, BNOP 25, BNSH 24, BNSS 26, BRA 01, BBL 23, BBGND 23, BER 22, BHR 29, BOP 20, BSH 1F,
BSS 21, BST 0A, BKEY 15, DBNZS 33, DELAY 08, DELAYT 09, FLASH 11, GOTO 01, KFLASH 13,
KMESSAGE 0C, KSCROLL 12, MENU 2F, MESSAGE 0B, SCROLL 10, SETLOWER 2C, SETUPPER 2B,
HOLDING= 32, STRCMP 1B, STRCPY 1C, SYNC 07, XBSET 2D, XBCLR 2E, SYNCHI 39, SYNCLO 3A,
LOG-SEL 3B, SCANBRK 3C, BBRK 3D, SWITCH-RANDOM 3E, SW-RND-CLOSED 3E, LINE4 1E"""


def pairs(text):
    return [item.split() for item in text.replace("\n", " ").split(",")]


rows = []
for key, sub in pairs(NO_VALUE):
    rows.append((key, 0, 0x3F * 1024 | int(sub, 16)))
for key, sub in pairs(OP14):
    rows.append((key, 1, 0x14 * 1024 | int(sub, 16) | 5))
for key, op in pairs(WITH_VALUE):
    rows.append((key, 1, int(op, 16) * 1024 | 5))
assert len(rows) == 193

with open(__file__.replace("make_sequence_keywords.py", "sequence_keywords.txt"), "w") as out:
    for key, value, word in rows:
        out.write("%s %d %04X\n" % (key, value, word))
