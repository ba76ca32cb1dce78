#!/usr/bin/env python3
"""Writes Vantor's example files: Vantor.ini, sample.csv, GM.DAT and HM.DAT.

All are code page 932 text with CR LF after every line. Run from anywhere; the files
land beside this script.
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


def vantor_ini():
    labels = [
        ("作業中のメッセージ", "0"),
        ("元のファイル", "0"),
        ("変換後のファイル名の設定", "0"),
        ("PfOXの点名項目と元データ項目との対応", "1"),
        ("PfOXの Ｘ 項目と元データ項目との対応", "2"),
        ("PfOXの Ｙ 項目と元データ項目との対応", "3"),
        ("PfOXの Ｚ 項目と元データ項目との対応", "4"),
        ("PfOXの点種項目と元データ項目との対応", "5"),
        ("PfOXの備考項目と元データ項目との対応", "6"),
        ("逆変換時の拡張子", ".csv"),
    ]
    stars = "*" * 63
    lines = [stars, "Meridol Ver.1.0 環境設定ファイル", stars, "＜ユーザー＞"]
    lines += [pad(label, 37) + "=" + value for label, value in labels]
    lines += ["", stars, "＜システム＞", "1440,1080,1440,1080"]
    reading = [
        ("先頭の読み飛ばす行数", "0"),
        ("区切り（0:コンマ 1:タブ 2:空白）", "0"),
        ("Ｚが空の点（0:失敗 1:0を書く）", "0"),
        ("点種が空の点に書く点種", ""),
        ("SIMAの点に書く点種", "0100"),
        ("SIMAの区画に書く線種", "31"),
    ]
    lines += ["", stars, "＜読み込み＞"]
    lines += [pad(label, 37) + "=" + value for label, value in reading]
    write("Vantor.ini", lines)


def sample_csv():
    # Point name, X, Y, Z, code, remark. Codes 3101 and 3201 make two polyline runs
    # for Zobrin; the unnamed point gets its row number; "*        *" becomes empty.
    write("sample.csv", [
        "ＢＭ１,-12.345,23.456,10.5,0101,基準点",
        "境界1,100.1234,200.5678,11.25,3101,コンクリート杭",
        "境界2,105.0005,210.0015,11.3,3101,コンクリート杭",
        "境界3,112.5,215.75,11.35,3101,金属鋲",
        '境界4,120,220,11.4,3101,"プラ杭,赤"',
        "側溝1,130.2,225.1,10.9,3201,側溝天端",
        "側溝2,140.4,230.2,10.85,3201,",
        "側溝3,150.6,235.3,10.8,3201,*        *",
        ",160.0625,240.1875,10.75,0201,仮点",
        "道路中心1,170,250,10.7,3301,ＣＬ",
        "道路中心2,180.5,260.25,10.65,3301,ＣＬ",
        "電柱,190.125,270.375,10.6,0501,ＮＴＴ柱",
    ])


def to_full_width(text):
    return "".join(chr(ord(c) + 0xFEE0) if "!" <= c <= "~" else c for c in text)


def menu(prefix, first, count):
    lines = []
    for number in range(first, first + count):
        if number % 3 == 0:
            name = to_full_width("NO.%d" % number) + "　杭打ち"
        elif number % 3 == 1:
            name = "現況測量 第%d工区" % number
        else:
            name = "Kui %03d ﾎﾟｲﾝﾄ" % number
        # Bytes 1-7: the menu number; bytes 8-35: the name.
        lines.append(pad("%s%03d" % (prefix, number), 7) + pad(name, 28))
    write(prefix + ".DAT", lines)


if __name__ == "__main__":
    vantor_ini()
    sample_csv()
    menu("GM", 0, 260)  # items 0..259
    menu("HM", 1, 255)  # items 1..255
