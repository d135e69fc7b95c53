#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/NAME/. The seeds are committed; run this
again after changing it. Inputs that once failed are committed beside them by hand, named after
what they show, and are never regenerated."""

import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"


def write(target, name, data):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(bytes(data))


def key_record(type_code, comment, code):
    comment = comment[:25]
    return bytes([type_code, len(comment)]) + comment.ljust(25, b"\0") + bytes(code).ljust(34, b"\0")


def dallas_crc8(data):
    crc = 0
    for value in data:
        for _ in range(8):
            mix = (crc ^ value) & 1
            crc >>= 1
            if mix:
                crc ^= 0x8C
            value >>= 1
    return crc


def hid_frame(facility, number):
    w = facility << 17 | number << 1
    if bin(w & 0x3FFE000).count("1") % 2:
        w |= 1 << 25
    if bin(w & 0x1FFE).count("1") % 2 == 0:
        w |= 1
    frame = 0x20 << 32 | 1 << 26 | w
    return [0] + list(frame.to_bytes(6, "little")) + [0]


SAMPLE_CODES = {
    1: [0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x5E],
    2: [0x01, 0xD4, 0xC3, 0xB2, 0xA1, 0, 0, 0],
    3: [0x01, 0x34, 0x12, 0x01, 0, 0, 0, 0],
    128: [0, 0x11, 0x22, 0x33, 0x44, 0x55, 6, 0],
    129: hid_frame(1, 1),
    130: [4, 12] + [0, 0] + list(range(0x10, 0x10 + 28)),
    131: [0xFF, 0xFF, 0, 0, 0x40, 0, 0, 0x80],
    135: [0, 1, 2, 3, 4, 5, 0x1F, 0],
    136: [4, 12, 0, 0] + list(range(0xA0, 0xAC)),
    139: [3, 16, 0, 0] + list(range(0x30, 0x40)),
    140: [1, 2, 3, 4, 5, 6, 0, 0],
}


def database_load():
    records = b"".join(
        key_record(t, "Key %d \xca\xeb\xfe\xf7".encode("latin-1") % i, SAMPLE_CODES.get(t, []))
        for i, t in enumerate(list(SAMPLE_CODES) * 10)
    )
    full = records.ljust(500 * 61, b"\0")[: 500 * 61]
    write("database_load", "full-500", full)
    write("database_load", "lark-100", full[: 100 * 61])
    write("database_load", "part-record", full[: 100 * 61 + 50])
    write("database_load", "too-short", full[: 99 * 61])
    # What a device that never ends (/dev/zero) gave before files that are not regular were refused.
    write("database_load", "device-zeros", bytes(500 * 61))


def settings_record(paths=(), directory=b""):
    record = bytearray(278880)
    record[0:2] = b"\x01\xda"
    struct.pack_into("<ii", record, 4, 560, 830)
    for i, path in enumerate(paths):
        record[12 + i * 4097 : 12 + i * 4097 + len(path)] = path
    struct.pack_into("<iiiiiiiii", record, 131116, 0, 28, 65, 270, 0, 2, 1, 1, 1)
    record[131152] = 6
    record[131153:131159] = b"Tahoma"
    struct.pack_into("<ii", record, 131408, 0, 8)
    record[131416] = 1
    record[131417 : 131417 + len(directory)] = directory
    return bytes(record)


def settings_load():
    write("settings_load", "defaults", settings_record())
    write(
        "settings_load",
        "open-files",
        settings_record([b"/home/user/keys/\xc4\xee\xec.db", b"/tmp/second.db"], b"/home/user/keys"),
    )
    # No terminator anywhere: every path field runs to its limit.
    write("settings_load", "no-terminators", b"\x01\xda" + b"\x41" * (278880 - 2))
    write("settings_load", "short", settings_record()[:4096])


def backup_note():
    write("backup_note", "whole", b"30500 0123456789abcdef\n/home/anna/keys.db")
    write("backup_note", "cut", b"30500 0123456789ab")
    write("backup_note", "newline-in-path", b"6100 ffffffffffffffff\n/a\nb")


def cp1251():
    write("cp1251", "cyrillic", "Дом 5, подъезд №2 — ключ ё".encode("cp1251"))
    write("cp1251", "all-bytes", bytes(b for b in range(256) if b != 0x98))
    write("cp1251", "undefined-byte", b"ab\x98cd")
    write("cp1251", "utf8", "Ключ Ё ђ € ™".encode("utf-8"))
    write("cp1251", "overlong-utf8", b"\xc0\x80\xe0\x80\xaf")


def key_code_text():
    for type_code, code in SAMPLE_CODES.items():
        write("key_code_text", "type-%d" % type_code, [type_code] + list(code))
    write("key_code_text", "type-129-flag-bits", [129] + hid_frame(1, 1)[:6] + [0x40, 0])
    write("key_code_text", "type-134", [134, 5, 8, 0, 0, 1, 2, 3, 4])
    write("key_code_text", "short-area", [2, 1, 0x03])


def entry(type_code, flags, text):
    return bytes([type_code, flags]) + text.encode("utf-16-le")


def entry_text():
    write("entry_text", "dallas-en", entry(1, 2, " type: 01 code: CD AB 89 67 45 23 crc: 5E"))
    write("entry_text", "dallas-ru-no-crc", entry(4, 1, " модель: 01 код: CD AB 89 67 45 23 crc:   "))
    write("entry_text", "tm2002-blank", entry(2, 0, " code:            "))
    write("entry_text", "cyfral-ru", entry(3, 1, " код: 12 34"))
    write("entry_text", "hid-en", entry(129, 0, " code: 300-70000"))
    write("entry_text", "hid-hex", entry(129, 1, " код: x1F-0x1FF"))
    write("entry_text", "hid-prox-lower", entry(135, 0, " code: 0f ab cd ef 01 23"))
    write("entry_text", "bank-4", entry(130, 4 << 2, " 1A-2B-3C-4D"))
    write("entry_text", "bad-pair", entry(140, 0, " code: G1 00 00 00 00 00"))


def reply(status, data=b""):
    report = bytearray(65)
    report[1] = status
    report[2 : 2 + len(data)] = data
    report[64] = (0x55 + sum(report[1:64])) & 0xFF
    return bytes(report[1:])


def identify(letter, version):
    data = bytearray(62)
    data[0] = ord(letter)
    data[1 : 1 + len(version)] = version
    return reply(1, bytes(data))


def record_reply(index, record):
    return reply(1, bytes([index & 0xFF, index >> 8]) + bytes(record))


def device_record(type_code, comment, code):
    return bytes([type_code]) + comment.ljust(25, b"\0")[:25] + bytes(code).ljust(34, b"\0")


def device_replies():
    heron = reply(1) + identify("U", b"1.49")
    lark = reply(1) + identify("B", b"3.86")
    stop = reply(1)
    write("device_replies", "connect-wren", bytes([0, 0]) + reply(1) + identify("f", b"1.19\0" + b"2.0"))
    write("device_replies", "connect-old-firmware", bytes([0, 0]) + reply(1) + identify("B", b"3.85"))
    write("device_replies", "connect-unknown", bytes([0, 0]) + reply(1) + identify("b", b"3.86"))
    records = b"".join(
        record_reply(i, device_record([1, 131, 2, 5][i % 4], b"k%d" % i, SAMPLE_CODES[1]))
        for i in range(100)
    )
    write("device_replies", "download-lark", bytes([1, 0]) + lark + stop + records)
    write("device_replies", "import-lark-fixed", bytes([3, 7]) + lark + stop + records)
    log = b"".join(
        record_reply(i, bytes([131, 0x12, 0x34, 0x56, 0x07, 0x08, 0x09]) + bytes(SAMPLE_CODES[131]))
        for i in range(20)
    )
    write("device_replies", "log-heron-cut", bytes([2, 0]) + heron + stop + log)
    write("device_replies", "upload-lark", bytes([4, 7]) + lark + bytes(64 * 101))
    write("device_replies", "clear-log", bytes([5, 0]) + heron + stop + reply(1))
    write("device_replies", "bad-checksum", bytes([1, 0]) + heron[:-1] + bytes([heron[-1] ^ 1]))


def device_records():
    write("device_records", "dallas", device_record(1, b"Front door", SAMPLE_CODES[1]) + b"\0")
    write("device_records", "full-comment", device_record(2, b"x" * 25, SAMPLE_CODES[2]) + b"\0")
    write("device_records", "indala", device_record(131, b"", [3, 0, 0, 0, 0, 0, 0, 1]) + b"\0")
    write("device_records", "log", bytes([128, 0x12, 0x30, 0x59, 0x31, 0x12, 0x25]) + bytes(54))
    write("device_records", "unused-type", device_record(141, b"gone", []) + b"\0")
    write("device_records", "file-row", key_record(3, b"Gate\0tail", SAMPLE_CODES[3]))


def hid_uevent():
    write("hid_uevent", "device", b"DRIVER=hid-generic\nHID_ID=0003:000004D8:0000003F\nHID_NAME=Tarvo\n")
    write("hid_uevent", "lower-case", b"HID_ID=0003:000004d8:0000003f")
    write("hid_uevent", "other", b"HID_ID=0003:0000046D:0000C52B\nHID_ID=0003:000004D8:0000003F\n")
    write("hid_uevent", "broken", b"HID_ID=0003:04D8\nHID_ID=::\n")


def command(code, payload=b""):
    report = bytearray(65)
    report[1] = code
    report[2 : 2 + len(payload)] = payload
    report[64] = (0x55 + sum(report[1:64])) & 0xFF
    return bytes(report)


def simulator_commands():
    record = device_record(1, b"Front door", SAMPLE_CODES[1])
    write("simulator_commands", "connect", b"\0" + command(1) + command(2) + command(3))
    write(
        "simulator_commands",
        "write-read",
        b"\0" + command(0x21, bytes([7, 1]) + record) + command(0x20, bytes([7, 1])) + command(0x24, bytes([7, 1])),
    )
    write("simulator_commands", "log-clear", b"\0" + command(0x22, bytes([3, 0])) + command(0x23) + command(0x22, bytes([3, 0])))
    write("simulator_commands", "keys-unsealed", b"\1" + command(0x10)[:-1] + b"\0" + command(0x11, bytes([1]) + bytes(34))[:-1] + b"\0")
    write("simulator_commands", "out-of-range", b"\0" + command(0x20, bytes([0xF4, 0x01])) + bytes([1]) + command(0x21)[1:])


def recovery_file(records, path=b"/home/user/keys.db", name=b"keys", version=1, time=1798194600):
    body = b"TSLYRECV" + struct.pack("<IqIII", version, time, len(records), len(path), len(name))
    body += path + name + b"".join(records)
    return body + struct.pack("<I", zlib.crc32(body))


def recovery_read():
    door = key_record(1, b"Front door", SAMPLE_CODES[1])
    good = recovery_file([door, bytes(61), key_record(130, b"\xc4\xe2\xe5\xf0\xfc", SAMPLE_CODES[130])])
    write("recovery_read", "three-rows", good)
    write("recovery_read", "untitled", recovery_file([bytes(61)] * 100, path=b"", name="Data Base 1".encode()))
    write("recovery_read", "other-version", recovery_file([door], version=2))
    write("recovery_read", "cut-short", good[:-5])
    write("recovery_read", "device-zeros", bytes(32 + 500 * 61 + 4))


def open_list():
    head = b"TSLYOPEN 1\n"
    write("open_list", "two-files", head + b"1798194600 /home/user/keys.db\n1798194660 /home/user/\xd0\xba\xd0\xbb.db\n")
    write("open_list", "empty-list", head)
    write("open_list", "bad-lines", head + b"x /a.db\n-12 /b.db\n12\n 12 /c.db\n12 /d.db\r\n99999999999999999999 /e.db\n12 /f.db")
    write("open_list", "other-kind", b"TSLYOPEN 2\n1 /a.db\n")


def flipper_key():
    ibutton1 = b"Filetype: Flipper iButton key\nVersion: 1\n"
    ibutton2 = b"Filetype: Flipper iButton key\nVersion: 2\n"
    rfid = b"Filetype: Flipper RFID key\nVersion: 1\n"
    seeds = {
        "dallas-v1.ibtn": ibutton1 + b"# Key type can be Cyfral, Dallas or Metakom\nKey type: Dallas\n"
        b"# Data size for Cyfral is 2, for Metakom is 4, for Dallas is 8\nData: 12 34 56 78 9A BC DE F0\n",
        "ds1990-v2.ibtn": ibutton2 + b"Protocol: DS1990\nRom Data: 01 23 45 67 89 AB CD EF\n",
        "cyfral.ibtn": ibutton2 + b"Protocol: Cyfral\nData: 34 12\n",
        "metakom-v1.ibtn": ibutton1 + b"Key type: Metakom\nData: 03 05 06 0A\n",
        "ds1992.ibtn": ibutton2 + b"Protocol: DS1992\nRom Data: 08 DE AD BE EF FA CE 4E\nSram Data: 4E 65 76 65\n",
        "em4100.rfid": rfid + b"Key type: EM4100\nData: 01 23 45 67 89\n",
        "em4100-16-crlf.rfid": rfid.replace(b"\n", b"\r\n") + b"Key type: EM4100/16\r\nData: 01 23 45 67 89\r\n",
        "h10301.rfid": rfid + b"Key type: H10301\nData: 7B 30 39\n",
        "pyramid.rfid": rfid + b"Key type: Pyramid\nData: 00 01 02 03\n",
        "odd-hex.ibtn": ibutton2 + b"Protocol: Metakom\nData: 12 34 5\n",
        "no-data.ibtn": ibutton1 + b"Key type: Dallas\n",
        "empty": b"",
        "binary": bytes(range(256)),
    }
    for name, data in seeds.items():
        write("flipper_key", name, data)


def edit_history():
    def edit(row, type_code=1):
        return bytes([0, row & 0xFF, row >> 8, type_code, 5, 0x41, 0x99])

    def rows(action, first, last):
        return bytes([action, first & 0xFF, first >> 8, last & 0xFF, last >> 8])

    undo, redo, save, begin, end = bytes([9]), bytes([10]), bytes([11]), bytes([12, 7]), bytes([13])
    # The first byte: even for the usual memory limit, odd for one of 64 + 32 * the next byte.
    usual = bytes([0])
    write("edit_history", "edit-save-undo-redo",
          usual + edit(3) + edit(4) + save + edit(5) + undo * 3 + redo * 3 + undo)
    write("edit_history", "named-steps",
          usual + begin + edit(1) + edit(1, 130) + begin + rows(5, 0, 9) + end + end + undo + redo)
    write("edit_history", "row-operations",
          usual + edit(0) + edit(499) + rows(3, 0, 4) + bytes([4, 0xF0, 0x01]) + rows(2, 1, 2) + bytes([6, 0, 0])
          + rows(7, 2, 600) + bytes([8, 7, 1, 2, 3, 4]) + bytes([14, 0]) + undo * 4 + bytes([14, 1]) + redo * 2)
    write("edit_history", "tabs", usual + edit(1) + bytes([15]) + edit(2) + bytes([17, 0]) + bytes([16]) + undo
          + bytes([15]) + begin + edit(7) + bytes([17, 1]) + edit(8) + end + undo)
    # Room for a few one-row steps across two tabs: the oldest of either go, a whole insert alone.
    write("edit_history", "memory-bound",
          bytes([1, 20]) + edit(1) + edit(2) + save + bytes([15]) + edit(3) + edit(4) + bytes([17, 0]) + edit(5)
          + undo * 2 + bytes([17, 1]) + edit(6) + bytes([6, 0, 0]) + bytes([17, 0]) + undo + redo + edit(7))


def editor_state():
    recent = b"tessaly recent files 1\n"
    write("editor_state", "recent-two", recent + b"/home/u/keys.db\n/home/u/two%0Alines%25.db\n")
    write("editor_state", "recent-bad-lines", recent + b"relative.db\n/cut%2\n/nul%00\n/a.db\n/a.db\n")
    write("editor_state", "place", b"tessaly window place 1\nx=-1200\ny=30\nwidth=830\nheight=560\n"
          b"maximized=1\nscreen=HDMI-1\n")
    write("editor_state", "place-no-size", b"tessaly window place 1\nx=1\ny=2\n")


def desktop_recent():
    header = (b'<?xml version="1.0" encoding="UTF-8"?>\n<xbel version="1.0"\n'
              b'      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"\n'
              b'      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"\n>\n')
    other = (b'  <bookmark href="file:///home/u/report%20final.odt" added="2026-12-01T10:00:00Z" '
             b'modified="2026-12-02T11:00:00Z" visited="2026-12-01T10:00:00Z">\n'
             b'    <info><metadata owner="http://freedesktop.org"><mime:mime-type type="text/plain"/>'
             b'<bookmark:applications><bookmark:application name="Writer" exec="&apos;writer %u&apos;" '
             b'modified="2026-12-02T11:00:00Z" count="3"/></bookmark:applications></metadata></info>\n'
             b'  </bookmark>\n')
    ours = other.replace(b"report%20final.odt", b"keys%20%26%20%3Cmore%3E.db").replace(b"Writer", b"Tessaly")
    write("desktop_recent", "other-program", header + other + b"</xbel>\n")
    write("desktop_recent", "ours-and-other", header + other + ours + b"</xbel>\n")
    write("desktop_recent", "bare", b'<xbel version="1.0"><bookmark href="file:///home/u/keys%20&amp;%20&lt;more&gt;.db"/></xbel>')
    write("desktop_recent", "cut-short", (header + other)[:300])


def folder_search():
    def text(flags, words):
        encoded = words.encode("utf-16-le")
        return bytes([flags, len(encoded)]) + encoded
    records = (key_record(1, "Flat 12, Ivanova".encode("cp1251"), [1, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xE9])
               + key_record(128, "Квартира 21".encode("cp1251"), [0x4B, 0x3C, 0x2D, 0x1E, 0x0F, 0, 0, 0x06])
               + key_record(0, b"comment only", [])
               + key_record(200, bytes(range(1, 26)), range(34)))
    write("folder_search", "comment", text(1, "ivanova") + records)
    write("folder_search", "cyrillic-case", text(1 | 4, "КВАРТИРА") + records)
    write("folder_search", "code-digits", text(2, "CDAB8967") + records)
    write("folder_search", "code-with-blanks", text(1 | 2, "0F 1E-2D") + records)


if __name__ == "__main__":
    for make in (database_load, settings_load, backup_note, cp1251, key_code_text, entry_text, device_replies,
                 device_records, hid_uevent, simulator_commands, flipper_key, recovery_read,
                 open_list, edit_history, editor_state, desktop_recent, folder_search):
        make()
