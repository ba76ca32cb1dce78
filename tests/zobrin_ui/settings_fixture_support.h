// Fixtures of the settings windows' tests: a folder holding Zobrin.ini and two sets of
// the outside programs' files (Jw_win.jwf, S_Util.cfg, XYZ_IN.BAT), in code page 932.
#ifndef SURVEY_TESTS_ZOBRIN_UI_SETTINGS_FIXTURE_SUPPORT_H_
#define SURVEY_TESTS_ZOBRIN_UI_SETTINGS_FIXTURE_SUPPORT_H_

#include <string>
#include <string_view>

#include "support/test_files.h"
#include "zobrin/outside_files.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {

// Jw_win.jwf of the first JW-CAD folder: group 0 "基本図" with layers "外形",
// "中心線", "寸法", "文字", "補助線", "ﾊｯﾁ", "6" .. "9", "境界" (A), "B" .. "F"; a comment
// line and "LAYNAM_N" before it, group 1 after it.
extern const std::string_view kJwfFirst;
// Jw_win.jwf of the second folder: group 0 "測量図" with layers "境界点", "測点名",
// "道路", "水路", "建物", the rest "5" .. "F".
extern const std::string_view kJwfSecond;
// S_Util.cfg of the first P_UtilW folder: bplno=1, pnlno=2, zzlno=A, bp___=1,
// bnc__=0, zzc__=1, inxytxt C:\P_UtilW\DATA\IN.TXT.
extern const std::string_view kCfgFirst;
// S_Util.cfg of the second folder: bplno=3, pnlno=4, zzlno=5, bp___=0, bnc__=1,
// zzc__=0, inxytxt D:\PU\IN2.TXT.
extern const std::string_view kCfgSecond;
// XYZ_IN.BAT without the converter line (four lines).
extern const std::string_view kBatchPlain;

// What a Save writes, as the settings editor writes it.
// kJwfFirst with group 0's line replaced by `laynam0` (UTF-8, "LAYNAM_0 =...").
std::string JwfFirstWith(std::string_view laynam0);
// S_Util.cfg's line of `key`: the key, the value and the key's comment.
std::string CfgLine(CfgKey key, std::string_view value);
// kCfgFirst as a Save writes it: every key line in full, the values of the six keys
// (bplno, pnlno, zzlno, bp___, bnc__, zzc__) as given; the other lines as they were.
std::string CfgFirstWritten(std::string_view point_layer, std::string_view point_name_layer,
                            std::string_view z_layer, std::string_view real_point,
                            std::string_view point_name, std::string_view z_value);
// XYZ_IN.BAT of the fixture after a Save in link mode: the converter line "Zobrin" third.
std::string BatchWithZobrin();

// A fresh folder with Zobrin.ini, jw1/ and pu1/ (the first files, named by
// Zobrin.ini) and jw2/ and pu2/ (the second files). Paths are UTF-8.
class SettingsFixture {
 public:
  SettingsFixture();

  const TempDir& dir() const { return dir_; }
  std::string top() const { return dir_.path().string(); }
  std::string ini_path() const { return dir_.File("Zobrin.ini"); }
  std::string jw1() const { return dir_.File("jw1"); }
  std::string pu1() const { return dir_.File("pu1"); }
  std::string jw2() const { return dir_.File("jw2"); }
  std::string pu2() const { return dir_.File("pu2"); }
  // The settings Zobrin.ini was written from.
  const ZobrinSettings& settings() const { return settings_; }

  // Bytes of a file under the folder ("jw1/Jw_win.jwf").
  std::string Read(std::string_view relative) const;

 private:
  TempDir dir_;
  ZobrinSettings settings_;
};

}  // namespace survey::testing

#endif  // SURVEY_TESTS_ZOBRIN_UI_SETTINGS_FIXTURE_SUPPORT_H_
