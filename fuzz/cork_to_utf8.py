#!/usr/bin/env python3
# Standard input to standard output with the national letters of the internal code (Cork) written
# in UTF-8; every other byte is copied as it is. Seeds of the UTF-8 fuzz targets.
import sys

CORK_LETTERS = {
    131: 0x010C, 132: 0x010E, 133: 0x011A, 136: 0x0139, 137: 0x013D, 140: 0x0147, 143: 0x0154,
    144: 0x0158, 146: 0x0160, 148: 0x0164, 151: 0x016E, 154: 0x017D, 163: 0x010D, 164: 0x010F,
    165: 0x011B, 168: 0x013A, 169: 0x013E, 172: 0x0148, 175: 0x0155, 176: 0x0159, 178: 0x0161,
    180: 0x0165, 183: 0x016F, 186: 0x017E, 193: 0x00C1, 196: 0x00C4, 201: 0x00C9, 205: 0x00CD,
    211: 0x00D3, 212: 0x00D4, 214: 0x00D6, 218: 0x00DA, 220: 0x00DC, 221: 0x00DD, 225: 0x00E1,
    228: 0x00E4, 233: 0x00E9, 237: 0x00ED, 243: 0x00F3, 244: 0x00F4, 246: 0x00F6, 250: 0x00FA,
    252: 0x00FC, 253: 0x00FD,
}

out = bytearray()
for byte in sys.stdin.buffer.read():
    if byte in CORK_LETTERS:
        out += chr(CORK_LETTERS[byte]).encode("utf-8")
    else:
        out.append(byte)
sys.stdout.buffer.write(out)
