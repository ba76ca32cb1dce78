// Fixtures of the settings windows' tests.
#include "zobrin_ui/settings_fixture_support.h"

#include "support/cp932_text.h"

namespace survey::testing {

// "#jw_win.jwf 設定ファイル", "LAYNAM_N =  0", then group 0, a comment, group 1.
const std::string_view kJwfFirst =
    "#jw_win.jwf \x90\xDD\x92\xE8\x83t\x83@\x83"
    "C\x83\x8B\r\n"
    "LAYNAM_N =  0\r\n"
    "LAYNAM_0 =\x8A\xEE\x96{\x90},\x8AO\x8C`,\x92\x86\x90S\x90\xFC,\x90\xA1\x96@,"
    "\x95\xB6\x8E\x9A,\x95\xE2\x8F\x95\x90\xFC,\xCA\xAF\xC1,6,7,8,9,\x8B\xAB\x8A"
    "E,B,C,D,E,F\r\n"
    "# group 1\r\n"
    "LAYNAM_1 =g1,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p\r\n";

// Holds only group 0's line, with no header, comment or group 1. This lets tests see that reads do
// not depend on those lines.
const std::string_view kJwfSecond =
    "LAYNAM_0 =\x91\xAA\x97\xCA\x90},\x8B\xAB\x8A"
    "E\x93_,\x91\xAA\x93_\x96\xBC,\x93\xB9\x98H,"
    "\x90\x85\x98H,\x8C\x9A\x95\xA8,5,6,7,8,9,A,B,C,D,E,F\r\n";

// "[P_UtilW 設定]", the import file line with "; 取込ファイル", the six keys, one more.
const std::string_view kCfgFirst =
    "[P_UtilW \x90\xDD\x92\xE8]\r\n"
    "inxytxt=C:\\P_UtilW\\DATA\\IN.TXT     ; \x8E\xE6\x8D\x9E\x83t\x83@\x83"
    "C\x83\x8B\r\n"
    "bplno=1 \x8E\xC0\x93_\r\n"
    "pnlno=2 \x93_\x96\xBC\r\n"
    "zzlno=A \x82y\x92l\r\n"
    "bp___=1\r\n"
    "bnc__=0\r\n"
    "zzc__=1\r\n"
    "mojisize=2.5\r\n";

// The six keys with bare values: no heading, no trailing text, and no mojisize line.
const std::string_view kCfgSecond =
    "inxytxt=D:\\PU\\IN2.TXT\r\n"
    "bplno=3\r\n"
    "pnlno=4\r\n"
    "zzlno=5\r\n"
    "bp___=0\r\n"
    "bnc__=1\r\n"
    "zzc__=0\r\n";

// No line runs Zobrin here. BatchWithZobrin is this file with "Zobrin" inserted as the third line.
const std::string_view kBatchPlain =
    "@echo off\r\n"
    "cd C:\\P_UtilW\r\n"
    "P_UtilW.exe /in %1\r\n"
    "exit\r\n";

// Replaces the text from "LAYNAM_0 =" up to, but not including, that line's CRLF. `laynam0` must
// therefore bring its own "LAYNAM_0 =" prefix.
std::string JwfFirstWith(std::string_view laynam0) {
  std::string jwf(kJwfFirst);
  const size_t start = jwf.find("LAYNAM_0 =");
  jwf.replace(start, jwf.find("\r\n", start) - start, Sj(laynam0));
  return jwf;
}

// No line end is added here; CrLfLines supplies it when the lines are joined.
std::string CfgLine(CfgKey key, std::string_view value) {
  return std::string(CfgKeyText(key)) + std::string(value) + std::string(CfgKeyComment(key));
}

std::string CfgFirstWritten(std::string_view point_layer, std::string_view point_name_layer,
                            std::string_view z_layer, std::string_view real_point,
                            std::string_view point_name, std::string_view z_value) {
  // The header, inxytxt and mojisize lines are kept as in kCfgFirst; only the six key lines are
  // rebuilt through CfgLine.
  return CrLfLines(
      {Sj("[P_UtilW 設定]"), Sj("inxytxt=C:\\P_UtilW\\DATA\\IN.TXT     ; 取込ファイル"),
       CfgLine(CfgKey::kPointLayerNo, point_layer),
       CfgLine(CfgKey::kPointNameLayerNo, point_name_layer),
       CfgLine(CfgKey::kZValueLayerNo, z_layer), CfgLine(CfgKey::kRealPointSwitch, real_point),
       CfgLine(CfgKey::kPointNameSwitch, point_name), CfgLine(CfgKey::kZValueSwitch, z_value),
       "mojisize=2.5"});
}

std::string BatchWithZobrin() {
  return CrLfLines({"@echo off", "cd C:\\P_UtilW", "Zobrin", "P_UtilW.exe /in %1", "exit"});
}

SettingsFixture::SettingsFixture() {
  WriteBytes(dir_.path() / "jw1" / "Jw_win.jwf", kJwfFirst);
  WriteBytes(dir_.path() / "pu1" / "S_Util.cfg", kCfgFirst);
  WriteBytes(dir_.path() / "pu1" / "XYZ_IN.BAT", kBatchPlain);
  WriteBytes(dir_.path() / "jw2" / "Jw_win.jwf", kJwfSecond);
  WriteBytes(dir_.path() / "pu2" / "S_Util.cfg", kCfgSecond);
  WriteBytes(dir_.path() / "pu2" / "XYZ_IN.BAT", kBatchPlain);

  // The temporary folder's path is plain ASCII, so it is its own code page 932 text.
  settings_.jw_cad_path = jw1();
  settings_.p_util_w_path = pu1();
  settings_.message_switch = "0";
  settings_.pfox_mode = 1;
  settings_.layer_group_no = "0";
  // Types 0 to 30 are empty and 31 to 99 are "1", with type 40 then set to "A".
  for (int i = 0; i < 100; ++i) settings_.line_type_layers[i] = i >= 31 ? "1" : "";
  settings_.line_type_layers[40] = "A";
  settings_.link_file_path = "C:\\P_UtilW\\DATA\\IN.TXT";
  settings_.window_positions = {1200, 900, 300, 450, 2400, 1500, 600, 600};
  // Written last, from `settings_`, so settings() matches the file's bytes. Its paths name jw1 and
  // pu1, making the first file set the one in use.
  WriteBytes(ini_path(), FormatZobrinSettings(settings_));
}

// `relative` is joined onto the fixture's folder; for example, "pu2/S_Util.cfg".
std::string SettingsFixture::Read(std::string_view relative) const {
  return ReadBytes(dir_.path() / relative);
}

}  // namespace survey::testing
