#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets into tests/fuzz/corpus/<target>/.

Each seed is a well-formed example of the input the target reads, in every form the reader
knows (record versions, encodings, line ends), so that the fuzzer starts from inside the
format instead of having to find its magic numbers. Run it again after a format changes.
"""
import io
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OWN_COMMENT = b"Compressed by Zelvaron"


def dw(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def utf16(text):
    return text.encode("utf-16-le")


def string(text, unicode=True):
    """A length-prefixed string in the UTF-16 form (marker FF FE FF) or the single-byte form."""
    if not unicode:
        data = text.encode("cp1252")
        return bytes([len(data)]) + data
    units = utf16(text)
    count = len(units) // 2
    if count < 0xFF:
        return b"\xFF\xFE\xFF" + bytes([count]) + units
    return b"\xFF\xFE\xFF\xFF" + struct.pack("<H", count) + units


def option_record(version, unicode=True):
    out = dw(version) + dw(2) + dw(1) + dw(0) + dw(1) + dw(1) + dw(0) + dw(1) + dw(1)
    out += string("log.txt", unicode)
    if version >= 2:
        out += dw(1)
    if 3 <= version <= 8:
        out += string("alt.chk", unicode)
    if version >= 4:
        out += dw(1) + dw(1)
    if version >= 5:
        out += dw(1) + dw(1)
    if version >= 6:
        out += dw(1)
    if version >= 7:
        out += dw(5)
    if version == 8:
        return out + dw(1)
    if version >= 10:
        out += dw(1) + dw(1)
    for since in range(11, 16):
        if version >= since:
            out += dw(1)
    return out


def job_record(version, source, target, unicode=True):
    out = dw(version) + dw(1)
    if version < 2:
        out += dw(0)
    return out + dw(1) + string(source, unicode) + string(target, unicode)


def project(document, view, option, job_version=2, unicode=True):
    out = dw(document)
    if document >= 2:
        out += utf16("Zelvar\r\n" if option % 2 else "Zelvar\n")
    out += dw(view) + dw(2)
    out += job_record(job_version, "/home/anna/Bilder", "/media/sicherung/Bilder", unicode)
    out += job_record(job_version, "/home/anna/Bücher", "/media/sicherung", unicode)
    out += option_record(option, unicode)
    out += dw(1) + dw(1) + dw(0) + string("*.txt", unicode) + string("", unicode) + dw(0) + dw(1)
    out += string("", unicode) + string("tmp", unicode)
    out += dw(2) + string("kopiert.txt", unicode) + string("retry.txt", unicode) + string("", unicode)
    out += dw(1) + dw(0) + dw(0)
    out += dw(2) + dw(2) + string("3", unicode) + string("", unicode) + string("", unicode) + string("4", unicode)
    out += dw(2) + dw(1) + dw(0) + dw(1) + string("*.7z", unicode) + dw(1000) + dw(200)
    if view >= 2:
        out += dw(1) + string("pruef.chk", unicode) + dw(1)
    if view >= 3:
        out += dw(1) + dw(1)
    return out


def project_seeds():
    seeds = {"empty": b""}
    for option in range(1, 16):
        seeds[f"view3-option{option}"] = project(2, 3, option)
    seeds["view1-option8"] = project(2, 1, 8)
    seeds["view2-option9"] = project(2, 2, 9)
    seeds["document1"] = project(1, 3, 15)
    seeds["job-version1-single-byte"] = project(2, 3, 15, job_version=1, unicode=False)
    return seeds


def retry_seeds():
    text = "/quelle/a.txt|/ziel/a.txt|120|1700000000\r\n/quelle/Bücher ä.txt|/ziel/Bücher ä.txt\r\n"
    return {
        "utf16": utf16(text),
        "utf16-mark": b"\xFF\xFE" + utf16(text),
        "utf8": text.encode("utf-8"),
        "empty": b"",
    }


def check_seeds():
    text = "/q/a.txt|1700000000|120|d41d8cd98f00b204e9800998ecf8427e\r\n/q/b.txt|-5|0|\r\n/q/c|1|2\r\n"
    return {"utf16": utf16(text), "utf16-mark": b"\xFF\xFE" + utf16(text), "empty": b""}


def profile_binary(data):
    """Two letters per byte, low four bits first, as binary settings values are stored."""
    return "".join(chr(65 + (byte & 15)) + chr(65 + (byte >> 4)) for byte in data)


def settings_seeds():
    placement = struct.pack("<11i", 44, 0, 2, -1, -1, -1, -1, 10, 20, 800, 600)
    text = (
        "[Allgemein]\nTempPath = \"/tmp/zelvaron\"\n"
        f"[Frame]\nPosition={profile_binary(placement)}\n"
        "[Streams]\nPath=/home/anna\nSubVerz=0\nOnlyStreams=-7\n"
        "[Filerechte]\nQuellVerz=/q\nZielVerz=/z\n"
        "[StaticTitelFarben]\nBrushBk=1,2,3,4\nSchrift=1\n"
        "[Recent File List]\nFile1=/home/anna/a.zelv\nfile2=/home/anna/b.zelv\n"
        "[Settings]\nPreviewPages=3\n"
    )
    return {"plain": text.encode("utf-8"), "crlf": text.replace("\n", "\r\n").encode("utf-8"), "empty": b""}


def record_seeds():
    text = "/quelle/a.txt|/ziel/a.txt\r\nFehler beim Kopieren\r\n"
    return {
        "utf16": utf16(text),
        "utf16-mark": b"\xFF\xFE" + utf16(text),
        "utf8-mark": b"\xEF\xBB\xBF" + text.encode("utf-8"),
        "utf8": text.encode("utf-8"),
    }


def json_seeds():
    with open(os.path.join(HERE, "..", "..", "examples", "beispiel.json"), "rb") as example:
        full = example.read()
    return {
        "example": full,
        "jobs": b'{"Jobs": [{"SourceDir": "/q", "TargetDir": "/z", "Active": true}]}',
        "group": b'{"CPageOption": {"ThreadCount": 4, "LogFile": "log.txt"}}',
        "empty-object": b"{}",
    }


def command_line_seeds():
    return {
        "project": b"/home/anna/a.zelv",
        "batch": b"/BATCH\0/home/anna/a.zelv",
        "messages": b"-msg_ok=Fertig\0/msg_feh=Fehler",
        "retry": b"/home/anna/a.zelv\0/home/anna/retry.txt\0-batch",
    }


def zip_archive(entries, comment=OWN_COMMENT, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression=method) as archive:
        archive.comment = comment
        for name, data in entries:
            archive.writestr(zipfile.ZipInfo(name, date_time=(2024, 5, 1, 12, 0, 0)), data, compress_type=method)
    return buffer.getvalue()


def zip_seeds():
    text = b"Bericht\r\n" * 20
    return {
        "own-deflated": zip_archive([("sub/a.txt", text)]),
        "own-stored": zip_archive([("a.txt", text)], method=zipfile.ZIP_STORED),
        "own-directory": zip_archive([("sub/", b""), ("sub/b.txt", b"b")]),
        "foreign": zip_archive([("a.txt", text)], comment=b""),
        "empty": zip_archive([]),
    }


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as seed:
            seed.write(data)


def main():
    write("project_file", project_seeds())
    write("retry_list", retry_seeds())
    write("check_file", check_seeds())
    write("settings_file", settings_seeds())
    write("record_file", record_seeds())
    write("project_json", json_seeds())
    write("command_line", command_line_seeds())
    write("zip_unpack", zip_seeds())


if __name__ == "__main__":
    main()
