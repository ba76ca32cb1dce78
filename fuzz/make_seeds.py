#!/usr/bin/env python3
"""Writes the small generated seeds of the fuzz targets into fuzz/seeds/<target>/.

The seeds are kept in the repository; run this again after changing it. Targets that take
settings from the input read them from its end (FuzzedDataProvider), so their seeds carry a
few tail bytes after the file content.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "seeds")


def sjis(text):
    return text.encode("cp932")


def left(text, width):
    return text + b" " * (width - len(text))


def right(text, width):
    return b" " * (width - len(text)) + text


def point_line(name, x, y, z, code, remark):
    return (left(sjis(name), 16) + right(x.encode(), 20) + right(y.encode(), 20) +
            right(z.encode(), 20) + left(sjis(code), 20) + left(sjis(remark), 20))


def crlf(lines):
    return b"".join(line + b"\r\n" for line in lines)


def write(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


GOOD = point_line("基準点1", "-12345.678", "23456.789", "12.345", "0101", "基準点")
RUN = [point_line("境界%d" % i, "%d.5" % (100 + i), "200.25", "11", "3101", "コンクリート杭")
       for i in range(1, 4)]


def point_file_seeds():
    write("point_file", "good.Xyz", crlf([GOOD] + RUN))
    for n in (0, 1, 57, 76, 115, 116, 117):
        write("point_file", "length_%d.Xyz" % n, crlf([(GOOD + b"x" * 10)[:n]]))
    # A double-byte character across the name/X boundary and across code/remark.
    straddle = b"A" * 15 + sjis("表") + GOOD[17:]
    write("point_file", "straddle.Xyz", crlf([straddle]))
    straddle2 = GOOD[:95] + sjis("杭") + GOOD[97:]
    write("point_file", "straddle_remark.Xyz", crlf([straddle2]))
    write("point_file", "lone_lead.Xyz", crlf([GOOD[:95] + b"\x81" + b" A" + GOOD[98:]]))
    write("point_file", "lf_cr.Xyz", GOOD + b"\n" + RUN[0] + b"\r" + RUN[1])
    numbers = [point_line("n", x, "0", "-0.0004", "", "") for x in
               ("1e3", ".5", "5.", "-0", "+7", "1E-3", "2.0625", "2.1875", "123456789012345678")]
    write("point_file", "numbers.Xyz", crlf(numbers))
    write("point_file", "odd_bytes.Xyz",
          crlf([point_line("", "1", "2", "3", "", "") [:100] + b"\xf0\x40\xb1\x80\xa0\xfd\xff" +
                b" " * 9]))
    write("point_file", "blank_remark.Xyz", crlf([point_line("", "1", "2", "3", "31", "*        *")]))


def sjis_seeds():
    for name, text in {
        "spaces": sjis("　 a　b 　") ,
        "trail_5c": sjis("表示ソフト"),
        "lead_at_end": b"abc\x81",
        "lead_before_space": b"\x81 \x81\x40",
        "katakana": b"\xb1\xb2\xb3 ",
        "user_defined": b"\xf0\x40\xf9\xfc",
        "double_lead": b"\x81\x81\x40\x40",
    }.items():
        write("sjis", name, text + b"\x10\x05\x08\x23")


def codepage_seeds():
    for name, data in {
        "nec_special": sjis("①～∑") + b"\x87\x90\x87\x9a",
        "duplicates": b"\xed\x40\xfa\x40\x87\x54\xfa\x4a\x81\xca\xee\xf9",
        "katakana": b"\xb1\xdf\xa1",
        "controls": b"\x1a\x1c\x7f\x00\x09",
        "invalid": b"\x80\xa0\xfd\xfe\xff\x81\x20\x85\x40",
        "user_defined": b"\xf0\x40\xf9\xfc",
        "utf8_yen": "¥ ~ \\ ‾".encode("utf-8"),
        "utf8_emoji": "点😀".encode("utf-8"),
        "utf8_pua": "\ue000\ue757".encode("utf-8"),
        "utf8_japanese": "基準点 ﾃｽﾄ ＡＢＣ １２３".encode("utf-8"),
    }.items():
        write("codepage", name, data)


def items_seeds():
    for name, data in {
        "quoted": b'a,"b,c",d\r\n"e\r\nf",  g ,h"i\r\n',
        "empties": b",,\r\n\r\n,",
        "lone_cr_lf": b"a\rb\nc\r\n",
        "unclosed_quote": b'a,"bc\r\nd',
        "after_quote": b'"x"yz,w',
        "tab": b"\ta ,\t",
    }.items():
        write("items", name, data)


# Tail bytes that make csv_fuzz take SourceColumns 1, 2, 3, 4, 5, 6 (read from the end).
COLUMNS_1_TO_6 = bytes([9, 8, 7, 6, 5, 4])


def csv_seeds():
    rows = [
        "ＢＭ１,-12.345,23.456,10.5,0101,基準点",
        '境界4,120,220,11.4,3101,"プラ杭,赤"',
        ",160.0625,240.1875,10.75,0201,仮点",
        "側溝3,150.6,235.3,10.8,3201,*        *",
        '名前"引用,1,2,3,31,備考',
        "  前後空白  ,1e2, .5 ,-0.0004,  , 　全角空白　",
        "とても長い点名の例です１２３,1,2,3,とても長い点種コードの例です,とても長い備考の例です",
    ]
    write("csv", "sample.csv", crlf(sjis(r) for r in rows) + COLUMNS_1_TO_6)
    write("csv", "lf.csv", b"\n".join(sjis(r) for r in rows) + COLUMNS_1_TO_6)
    write("csv", "quoted_lines.csv", b'a,"1\r\n2",3,4,5,6\r\nb,1,2,3,4,5\r\n' + COLUMNS_1_TO_6)
    write("csv", "short_row.csv", b"a,1,2,3,4,5\r\nb,1,2\r\n" + COLUMNS_1_TO_6)
    write("csv", "columns_7_2.csv", b"x,1,2,3,4,5,n\r\n" + bytes([5, 6, 7, 8, 9, 10]))
    write("csv", "empty_columns.csv", b"a,1,2,3\r\n" + bytes([0, 0, 6, 5, 4, 0]))
    write("csv", "odd_bytes.csv", b"\x81,1,2,3,\xf0\x40,\xb1\xfd\r\n" + COLUMNS_1_TO_6)
    utf8_rows = [r.replace("*        *", "～①髙ｶﾞ").encode("utf-8") for r in rows]
    write("csv", "utf8_mark.csv", b"\xef\xbb\xbf" + crlf(utf8_rows) + COLUMNS_1_TO_6)
    write("csv", "utf8_lf.csv", b"\n".join(utf8_rows) + b"\n" + COLUMNS_1_TO_6)
    write("csv", "utf8_wave_dash.csv", "P,1,2,3,4,〜\r\n".encode("utf-8") + COLUMNS_1_TO_6)
    write("csv", "utf16.csv", "P,1,2,3,4,5\r\n".encode("utf-16") + COLUMNS_1_TO_6)
    write("csv", "blank_end.csv", b"a,1,2,3,4,5\r\n,,,,,\r\n\r\n \r\n" + COLUMNS_1_TO_6)
    write("csv", "long_fields.csv",
          crlf([sjis("点名がとても長い　点,1,2,3,点種コードがとても長い　x,備考欄がとても長い　x")]) +
          COLUMNS_1_TO_6)


def vantor_settings_seeds():
    labels = ["作業中のメッセージ", "元のファイル", "変換後のファイル名の設定"] + \
        ["PfOXの%s項目と元データ項目との対応" % f for f in ("点名", " Ｘ ", " Ｙ ", " Ｚ ", "点種", "備考")] + \
        ["逆変換時の拡張子"]
    values = ["0", "0", "0", "1", "2", "3", "4", "5", "6", ".csv"]
    head = [b"*" * 63, sjis("Meridol Ver.1.0 環境設定ファイル"), b"*" * 63, sjis("＜ユーザー＞")]
    body = [left(sjis(l), 37) + b"=" + sjis(v) for l, v in zip(labels, values)]
    tail = [b"", b"*" * 63, sjis("＜システム＞")]
    write("vantor_settings", "good.ini", crlf(head + body + tail + [b"1200,-300,0,32767"]))
    write("vantor_settings", "positions_by_line.ini",
          crlf(head + body + tail + [b"1", b"2", b"3", b"4"]))
    write("vantor_settings", "position_over.ini", crlf(head + body + tail + [b"0,0,0,32768"]))
    write("vantor_settings", "short.ini", crlf(head + body))
    empty = [left(sjis(l), 37) + b"=" for l in labels]
    write("vantor_settings", "empty_values.ini", crlf(head + empty + tail + [b"0,0,0,0"]))
    write("vantor_settings", "lf.ini", b"\n".join(head + body + tail + [b"0,0,0,0"]))


def menu_naming_seeds():
    items = [b"%3d    " % i + sjis("現場名%03d" % i) + b"   " for i in range(0, 251)]
    items[12] = b" 12    " + sjis("路線／測点:A*?<>|") + b"\t"
    items[13] = b" 13    " + b"..\\..\\etc" 
    items[14] = b" 14    " + sjis("ＡＢＣ１２３ｱｲｳ")
    menu = crlf(items)
    # Tail bytes, read from the end: prefix, NamingMode, number length, number characters.
    for name, tail in {
        "gm12": bytes([2, 1, 2, 1, 0]),
        "gm13": bytes([3, 1, 2, 1, 0]),
        "hm14_mode2": bytes([4, 1, 2, 2, 1]),
        "gm_no_number": bytes([0, 1, 0]),
    }.items():
        write("menu_naming", name, menu + tail)
    write("menu_naming", "short_menu", crlf(items[:20]) + bytes([1, 1, 1, 0]))


def outside_seeds():
    names = ",".join(["グループ１"] + ["層%X" % i for i in range(16)])
    jwf = [b"# JW_CAD", sjis("LAYNAM_N =  0"), sjis("LAYNAM_0 =" + names), b"# comment",
           sjis("LAYNAM_1 = 区画 ,ａ,\"ｂ,ｃ\",①,～,ﾃｽﾄ,表"), b"LAYNAM_2 =", b"LAYNAM_3 =x,y",
           sjis("LAYNAM_A =" + names), b"\x83LAYNAM_B =trap", b"LAYNAM_F = , ,\" q\",a\"b"]
    for index, group in enumerate("0123456789ABCDEFNa"):
        if group in "01239AF":
            write("layer_names", "group_" + group, crlf(jwf) + bytes([index]))
    write("layer_names", "lf_only", b"\n".join(jwf) + bytes([0]))
    write("layer_names", "no_line", b"# nothing\r\n" + bytes([4]))
    cfg = [sjis("[P_UtilW 設定]"), b"inxytxt=C:\\P_UtilW\\DATA\\IN.TXT     ; x",
           b"bplno=1 x", b"#\x83bplno=9 trap", b"pnlno=2", b"zzlno=A", sjis("bp___=1 実点"),
           b"bnc__=1", b"zzc__=0", b"mojisize=2.5"]
    write("util_config", "good", crlf(cfg))
    write("util_config", "no_period", crlf(cfg[:1] + [b"inxytxt=C:\\IN"] + cfg[2:]))
    write("util_config", "shared_line", crlf([b"bplno=1 pnlno=2 inxytxt=a.txt"] + cfg[5:]))
    write("util_config", "double_byte_value", crlf([sjis("bplno=表"), b"pnlno=\x81", b"zzlno= "]
                                                   + cfg[6:]))
    batch = [b"@echo off", b"cd C:\\P_UtilW", b"P_UtilW.exe /in %1", b"exit"]
    # settings_editor_fuzz: three files as escaped strings, the typed text, then the tail
    # bytes read from the end: layer, edit, PfOX mode.
    def part(data):
        return data.replace(b"\\", b"\\\\") + b"\\n"
    files = part(crlf(jwf)) + part(crlf(cfg)) + part(crlf(batch))
    for edit, typed in enumerate([sjis("新グループ"), "層３".encode(), b"A", b"7", b"B",
                                  b"x", b""]):
        for pfox in (1, 3):
            write("settings_editor", "edit_%d_mode_%d" % (edit, pfox),
                  files + typed + bytes([edit * 2 % 16, edit, pfox]))
    write("settings_editor", "comma_name", files + b"a,b" + bytes([3, 1, 2]))
    write("settings_editor", "emoji_name", files + "😀".encode() + bytes([3, 1, 2]))
    write("settings_editor", "missing_files", part(b"") + part(b"") + part(b"") + bytes([0, 0, 0]))
    # A real-point layer number of two characters: S_Util.cfg holds one, so Save refuses it.
    write("settings_editor", "two_character_layer_number", files + b"10" + bytes([6, 3, 3]))
    # The tail byte picks the PfOX mode: -1 + byte % 6.
    for mode in range(-1, 5):
        write("input_batch", "plain_mode_%d" % mode, crlf(batch) + bytes([mode + 1]))
        write("input_batch", "linked_mode_%d" % mode,
              crlf(batch[:2] + [b"Zobrin"] + batch[2:]) + bytes([mode + 1]))
    write("input_batch", "one_line", b"@echo off\r\n" + bytes([3]))
    write("input_batch", "two_zobrin", crlf(batch[:2] + [b"Zobrin", b"Zobrin"]) + bytes([1]))


def zobrin_seeds():
    rows = [point_line("基準%d" % i, "%d.5" % i, "2", "3", code, "杭")
            for i, code in enumerate(["0101", "3101", "3101", "3102", "3201", "3201", "9901",
                                      "0201", "31", "3", "", "31ab", "３１", "+3101", "-101",
                                      "3\u8868"])]
    # The tail byte switches the polylines on (odd) or off (even).
    write("zobrin_text", "runs_on", crlf(rows) + b"\x01")
    write("zobrin_text", "runs_off", crlf(rows) + b"\x00")
    write("zobrin_text", "lf_cr", b"\n".join(rows[:3]) + b"\r" + rows[3] + b"\x01")
    write("zobrin_text", "short_lines", crlf([rows[1][:76], rows[1][:80], b"", rows[2]]) + b"\x01")
    write("zobrin_text", "bad_number", crlf([rows[1], rows[2][:20] + b"x" + rows[2][21:]]) + b"\x01")
    head = [b"*" * 68, sjis("Kestrano Ver.1.0 環境設定ファイル"), b"*" * 68, sjis("＜ユーザー＞")]
    labels = ["JW-CADのパス名", "P_UtilWのパス名", "作業中のメッセージ", "PfOX連携モード",
              "JW-CADの座標展開用レイヤーグループ番号"]
    values = [sjis("C:\\JWW"), sjis("C:\\P_UtilW"), b"0", b"3", b"0"]
    body = [left(sjis(l), 39) + b"=" + v for l, v in zip(labels, values)]
    body += [left(sjis("結線番号%02dの展開レイヤー番号" % n), 39) + b"=" + (b"%X" % (n % 16))
             for n in range(100)]
    tail = [b"", b"*" * 68, sjis("＜システム＞"), sjis("C:\\P_UtilW\\DATA\\IN.TXT")]
    good = head + body + tail
    write("zobrin_settings", "good.ini", crlf(good + [b"0,0,100,200,-300,32767,-32768,5"]))
    write("zobrin_settings", "positions_by_line.ini", crlf(good + [b"1", b"2", b"3", b"4", b"5",
                                                                   b"6", b"7", b"8"]))
    write("zobrin_settings", "position_over.ini", crlf(good + [b"0,0,0,0,0,0,0,32768"]))
    write("zobrin_settings", "short.ini", crlf(good[:100]))
    write("zobrin_settings", "no_positions.ini", crlf(good))
    bad_mode = list(good)
    bad_mode[7] = left(sjis(labels[3]), 39) + b"= x"
    write("zobrin_settings", "bad_mode.ini", crlf(bad_mode + [b"0,0,0,0,0,0,0,0"]))
    write("zobrin_settings", "lf.ini", b"\n".join(good + [b"0,0,0,0,0,0,0,0"]))


# Inputs that free fuzzing passes found are kept as they were found, named "found_..." or
# "finding_...", and are not generated here.
FOUND_PREFIXES = ("found_", "finding_")


def main():
    for target in os.listdir(SEEDS) if os.path.isdir(SEEDS) else []:
        folder = os.path.join(SEEDS, target)
        for name in os.listdir(folder):
            if not name.startswith(FOUND_PREFIXES):
                os.remove(os.path.join(folder, name))
    point_file_seeds()
    sjis_seeds()
    codepage_seeds()
    items_seeds()
    csv_seeds()
    vantor_settings_seeds()
    menu_naming_seeds()
    outside_seeds()
    zobrin_seeds()


if __name__ == "__main__":
    main()
