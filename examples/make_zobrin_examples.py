#!/usr/bin/env python3
"""Writes Zobrin's example files: Zobrin.ini (the settings a new install starts from)
and sample.Xyz (a small point file with polyline runs).

Both are code page 932 text with CR LF after every line. Run from anywhere; the files
land beside this script. Zobrin.ini is laid out exactly as Zobrin saves it.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp932")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def pad(text, width):
    """`text` followed by spaces to `width` bytes of code page 932."""
    return text + " " * (width - len(text.encode("cp932")))


def zobrin_ini():
    stars = "*" * 68
    lines = [stars, "Kestrano Ver.1.0 環境設定ファイル", stars, "＜ユーザー＞"]
    labels = [
        ("JW-CADのパス名", "C:\\JWW"),
        ("P_UtilWのパス名", "C:\\P_UtilW"),
        ("作業中のメッセージ", "0"),
        ("PfOX連携モード", "1"),
        ("JW-CADの座標展開用レイヤーグループ番号", "0"),
    ]
    lines += [pad(label, 39) + "=" + value for label, value in labels]
    for n in range(100):
        # Line types 31..39 on layer 1, 40..49 on layer 2, ... 90..99 on layer 7.
        layer = "" if n < 31 else "%X" % (n // 10 - 2)
        lines.append(pad("結線番号%02dの展開レイヤー番号" % n, 39) + "=" + layer)
    lines += ["", stars, "＜システム＞", "C:\\P_UtilW\\DATA\\IN.TXT",
              "1200,900,1500,1200,1800,1500,2100,1800"]
    assert len(lines) == 114
    write("Zobrin.ini", lines)


def number(value):
    """The number text of a point-file coordinate: at most 3 places, no trailing zeros."""
    text = "%.3f" % value
    return text.rstrip("0").rstrip(".") if "." in text else text


def sample_xyz():
    # Point name, X, Y, Z, code, remark. Runs: 杭1-杭3 (3101), 側溝1-2 (3201),
    # 杭4-杭5 (3101 again, a run of its own), 道路端1-2 (4001).
    points = [
        ("基準点1", -12345.678, 23456.789, 12.345, "0100", "基準点"),
        ("杭1", -12340.5, 23460.25, 12.4, "3101", "境界杭"),
        ("杭2", -12335.125, 23470.0, 12.45, "3101", "コンクリート杭"),
        ("杭3", -12330.0, 23480.75, 12.5, "3101", "金属鋲"),
        ("側溝1", -12338.2, 23455.1, 12.1, "3201", "Ｕ字溝"),
        ("側溝2", -12328.2, 23465.1, 12.05, "3201", ""),
        ("マンホール", -12333.333, 23462.222, 12.6, "0500", "人孔"),
        ("杭4", -12320.0, 23490.0, 12.55, "3101", "境界杭"),
        ("杭5", -12310.0, 23500.0, 12.6, "3101", "ﾌﾟﾗｽﾁｯｸ杭"),
        ("電柱1", -12325.5, 23475.5, 12.7, "0600", "ＮＴＴ柱"),
        ("道路端1", -12350.0, 23450.0, 12.0, "4001", "道路端"),
        ("道路端2", -12300.0, 23510.0, 12.3, "4001", "道路端"),
    ]
    lines = []
    for name, x, y, z, code, remark in points:
        line = pad(name, 16)
        for value in (x, y, z):
            text = number(value)
            line += " " * (20 - len(text)) + text
        line += pad(code, 20) + pad(remark, 20)
        assert len(line.encode("cp932")) == 116
        lines.append(line)
    write("sample.Xyz", lines)


zobrin_ini()
sample_xyz()
