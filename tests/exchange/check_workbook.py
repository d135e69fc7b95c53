#!/usr/bin/env python3
"""Prints the first worksheet of an .xlsx workbook as tab-separated lines, read with the standard
library only, so the workbook is checked by a reader that shares no code with the one under test."""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"


def column(ref):
    letters = re.match(r"[A-Z]+", ref).group(0)
    value = 0
    for ch in letters:
        value = value * 26 + ord(ch) - 64
    return value - 1


def unescape(text):
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)


def main(path):
    with zipfile.ZipFile(path) as book:
        if book.testzip() is not None:
            raise SystemExit("bad CRC")
        workbook = ET.fromstring(book.read("xl/workbook.xml"))
        sheet_id = workbook.find("m:sheets/m:sheet", NS).get(REL)
        rels = ET.fromstring(book.read("xl/_rels/workbook.xml.rels"))
        target = next(r.get("Target") for r in rels if r.get("Id") == sheet_id)
        shared = []
        if "xl/sharedStrings.xml" in book.namelist():
            for si in ET.fromstring(book.read("xl/sharedStrings.xml")).findall("m:si", NS):
                shared.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
        sheet = ET.fromstring(book.read("xl/" + target.lstrip("/").removeprefix("xl/")))
        widths = sheet.findall("m:cols/m:col", NS)
        # Every line through the one byte stream: print's text layer has a buffer of its own, which
        # a pipe would flush after the bytes written below.
        out = sys.stdout.buffer
        out.write(("columns %d\n" % len(widths)).encode("utf-8"))
        for row in sheet.findall("m:sheetData/m:row", NS):
            cells = {}
            for c in row.findall("m:c", NS):
                if c.get("t") == "s":
                    text = shared[int(c.find("m:v", NS).text)]
                elif c.get("t") == "inlineStr":
                    text = "".join(t.text or "" for t in c.iter("{%s}t" % NS["m"]))
                else:
                    text = c.find("m:v", NS).text or ""
                cells[column(c.get("r"))] = unescape(text)
            line = [cells.get(i, "") for i in range(max(cells) + 1)] if cells else []
            out.write(("\t".join(line).replace("\n", "\\n") + "\n").encode("utf-8"))


main(sys.argv[1])
