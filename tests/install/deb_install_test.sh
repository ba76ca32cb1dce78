#!/usr/bin/env bash
# Install test: makes the .deb of a build tree with CPack, unpacks it into a temporary
# root with dpkg-deb -x and runs Zobrin and Vantor (both directions) from there, on small
# inputs in a temporary working folder with the settings files copied from the package.
# Checks the package's files and fields, the desktop entries and the point file type they
# open, that the programs carry no search path into the build tree and find all their
# libraries, exit code 0 and the output bytes. Then, as a new user would: a home folder
# without settings gets the shipped templates in ~/.config/survey-tools and the
# conversions work; settings in a read-only program folder are used through a copy there
# with every byte kept. Under Xvfb (when installed) each program shows its launcher from
# the unpacked root, and each desktop entry's command, started in a home folder without
# settings, opens its first window (xdotool, when installed, answers the box that tells
# of the copy).
#
#   deb_install_test.sh <build folder> <cpack program>
set -euo pipefail
export LC_ALL=C

build=$1
cpack=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/survey-install-test.XXXXXX")
# (write bits back first: the read-only case takes them away)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# ---- the package
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  echo "FAIL: cpack could not make the .deb" >&2
  exit 1
fi
debs=("$tmp"/package/*.deb)
if [ "${#debs[@]}" != 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one .deb, found: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
dpkg-deb -x "$deb" "$tmp/root"
usr=$tmp/root/usr

for field in Package Version Architecture Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field field"
done
[ "$(dpkg-deb -f "$deb" Package)" = survey-tools ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
if command -v dpkg-shlibdeps >/dev/null; then
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libc6 libstdc++6 libqt6widgets6; do
    case $depends in *"$lib"*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
  done
fi

# ---- the files
expected_files=(
  bin/Zobrin bin/SetZobrin bin/Vantor
  share/survey-tools/Zobrin.ini share/survey-tools/Vantor.ini
  share/applications/zobrin.desktop share/applications/setzobrin.desktop
  share/applications/vantor.desktop share/mime/packages/survey-tools.xml
  share/icons/hicolor/scalable/apps/kestrano.svg share/icons/hicolor/scalable/apps/meridol.svg
  share/survey-tools/pictures/kestrano.svg share/survey-tools/pictures/meridol.svg
)
for f in "${expected_files[@]}"; do
  [ -f "$usr/$f" ] || fail "missing /usr/$f"
done
for p in Zobrin SetZobrin Vantor; do
  [ -x "$usr/bin/$p" ] || fail "/usr/bin/$p is not executable"
done
for d in zobrin setzobrin vantor; do
  entry=$usr/share/applications/$d.desktop
  [ -f "$entry" ] || continue
  for key in 'Type=Application' 'Name=' 'Name\[ja\]=' 'Exec=' 'Icon='; do
    grep -q "^$key" "$entry" || fail "$d.desktop has no $key line"
  done
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$usr/bin/$program" ] || fail "$d.desktop starts $program, which is not in /usr/bin"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$d.desktop: no icon $icon"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >"$tmp/validate.log" 2>&1 ||
      fail "$d.desktop is not a valid desktop entry: $(cat "$tmp/validate.log")"
  fi
done

# ---- the files the file manager opens with each entry
# entry:the MIME types it opens (none for SetZobrin, which takes no file)
xyz_type=application/x-pfox-xyz
for pair in "zobrin:$xyz_type;" "vantor:text/csv;$xyz_type;" "setzobrin:"; do
  IFS=: read -r d types <<<"$pair"
  entry=$usr/share/applications/$d.desktop
  [ -f "$entry" ] || continue
  actual=$(sed -n 's/^MimeType=//p' "$entry")
  [ "$actual" = "$types" ] || fail "$d.desktop opens \"$actual\", expected \"$types\""
  if [ -n "$types" ] && ! grep -q '^Exec=.* %[fF]$' "$entry"; then
    fail "$d.desktop opens files but its Exec line takes none"
  fi
done
mime_xml=$usr/share/mime/packages/survey-tools.xml
if [ -f "$mime_xml" ]; then
  if command -v xmllint >/dev/null; then
    xmllint --noout "$mime_xml" 2>"$tmp/xmllint.log" || fail "survey-tools.xml: $(cat "$tmp/xmllint.log")"
  fi
  grep -q '<comment xml:lang="ja">' "$mime_xml" || fail "survey-tools.xml has no Japanese comment"
  # The system's own tools, run on a copy, as the triggers of shared-mime-info and
  # desktop-file-utils run them when the package installs: point files by either
  # spelling are the type, and both converters are offered for it.
  if command -v update-mime-database >/dev/null; then
    mkdir -p "$tmp/mime/packages"
    cp "$mime_xml" "$tmp/mime/packages/"
    if update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1; then
      for glob in "$xyz_type:\*\.Xyz:cs" "$xyz_type:\*\.xyz\$"; do
        grep -q ":$glob" "$tmp/mime/globs2" || fail "the MIME database lacks $glob: $(cat "$tmp/mime/globs2")"
      done
    else
      fail "update-mime-database refuses survey-tools.xml: $(cat "$tmp/mime.log")"
    fi
  fi
  if command -v update-desktop-database >/dev/null; then
    cp -r "$usr/share/applications" "$tmp/applications"
    update-desktop-database "$tmp/applications" 2>"$tmp/desktop.log" ||
      fail "update-desktop-database: $(cat "$tmp/desktop.log")"
    for pair in "$xyz_type:zobrin.desktop" "$xyz_type:vantor.desktop" "text/csv:vantor.desktop"; do
      IFS=: read -r type d <<<"$pair"
      grep -q "^$type=.*$d" "$tmp/applications/mimeinfo.cache" ||
        fail "$d is not offered for $type: $(cat "$tmp/applications/mimeinfo.cache")"
    done
  fi
fi
# The shipped settings files are byte for byte those of the source tree.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
for ini in Zobrin.ini Vantor.ini; do
  cmp -s "$source_dir/examples/$ini" "$usr/share/survey-tools/$ini" || fail "shipped $ini differs"
done

# ---- no search path into the build tree; every library found
binaries=("$usr"/bin/Zobrin "$usr"/bin/SetZobrin "$usr"/bin/Vantor)
while IFS= read -r -d '' module; do binaries+=("$module"); done \
  < <(find "$usr/lib" -name '*.so' -print0 2>/dev/null)
for b in "${binaries[@]}"; do
  paths=$(readelf -d "$b" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  if [ -n "$paths" ]; then
    IFS=: read -r -a parts <<<"$paths"
    for part in "${parts[@]}"; do
      case $part in '$ORIGIN'*) ;; *) fail "${b#"$tmp"/root} has the search path $part" ;; esac
    done
  fi
  if ldd "$b" | grep -q 'not found'; then
    fail "${b#"$tmp"/root} misses libraries: $(ldd "$b" | grep 'not found' | tr -s ' \n' ' ')"
  fi
done

# ---- the converters, from the unpacked root, without a display
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# No run reaches the real home folder: each has one of its own, and XDG_CONFIG_HOME is
# unset so that the settings folder is the home folder's .config/survey-tools.
unset XDG_CONFIG_HOME
export HOME=$tmp/home
mkdir "$HOME"
# point_line <name> <x> <y> <z> <code> <remark>: one 116-byte point line (byte widths).
point_line() { printf '%-16s%20s%20s%20s%-20s%-20s' "$@"; }
stake=$'\x8d\x59'                   # 杭
sign_stake=$'\x95\x5c\x8e\xa6\x8d\x59'  # 表示杭 (a trail byte 0x5C)
metal=$'\x8b\xe0\x91\xae\x95\x65'    # 金属鋲

# run <program> <folder> <input>: runs the installed program (of "$usr", with the words of
# the array "as" before it); fails the test on exit code other than 0.
as=()
run() {
  local code=0
  (cd "$2" && ${as[@]+"${as[@]}"} "$usr/bin/$1" "$3") >"$tmp/$1.out" 2>"$tmp/$1.err" || code=$?
  if [ "$code" != 0 ]; then
    fail "$1 $3 ended with exit code $code: $(cat "$tmp/$1.err")"
  fi
}
# expect <file> <expected bytes file> <what>
expect() {
  if [ ! -f "$1" ]; then
    fail "$3: no output ${1##*/}"
  elif ! cmp -s "$1" "$2"; then
    fail "$3: output differs"
    od -c "$1" | head -20 >&2
  fi
}

# Zobrin, standalone with polylines; line type 31 drawn on layer 5. Zobrin.ini lines:
# 7 MessageSwitch, 8 PfoxMode, 41 the layer of line type 31.
mkdir "$tmp/zobrin"
sed -e '7s/=.*$/=1\r/' -e '8s/=.*$/=1\r/' -e '41s/=.*$/=5\r/' \
  "$usr/share/survey-tools/Zobrin.ini" >"$tmp/zobrin/Zobrin.ini"
line1=$(point_line "${stake}1" -12.345 23.456 10.5 0101 "$sign_stake")
line2=$(point_line "${stake}2" -11 24 10.25 3101 "$metal")
line3=$(point_line "${stake}3" -10.5 25.125 10 3101 "")
printf '%s\r\n' "$line1" "$line2" "$line3" >"$tmp/zobrin/site.Xyz"
printf '%s\r\n' "$line1" "SOL 5" "$line2" "$line3" "EOL" >"$tmp/zobrin.expected"
run Zobrin "$tmp/zobrin" site.Xyz
expect "$tmp/zobrin/site.txt" "$tmp/zobrin.expected" "Zobrin"

# Vantor, CSV to point file and point file to CSV. Vantor.ini lines: 5 MessageSwitch,
# 6 DeleteSwitch, 7 NamingMode (0: named after the source).
mkdir "$tmp/vantor"
sed -e '5s/=.*$/=1\r/' -e '6s/=.*$/=0\r/' -e '7s/=.*$/=0\r/' \
  "$usr/share/survey-tools/Vantor.ini" >"$tmp/vantor/Vantor.ini"
printf '%s\r\n' "${stake}1,-12.3456,23.4561,10.5,3101,${sign_stake}" \
  "${stake}2,100,200.0004,0,0101,\"${metal},x\"" >"$tmp/vantor/field.csv"
printf '%s\r\n' "$(point_line "${stake}1" -12.346 23.456 10.5 3101 "$sign_stake")" \
  "$(point_line "${stake}2" 100 200 0 0101 "${metal},x")" >"$tmp/vantor.expected"
run Vantor "$tmp/vantor" field.csv
expect "$tmp/vantor/field.Xyz" "$tmp/vantor.expected" "Vantor CSV to point file"
cmp -s "$tmp/vantor/field.csv" <(printf '%s\r\n' "${stake}1,-12.3456,23.4561,10.5,3101,${sign_stake}" \
  "${stake}2,100,200.0004,0,0101,\"${metal},x\"") || fail "Vantor changed its source"

mkdir "$tmp/reverse"
cp "$tmp/vantor/Vantor.ini" "$tmp/reverse/"
printf '%s\r\n' "$(point_line "${stake}1" -12.346 23.456 10.5 3101 "$sign_stake")" \
  "$(point_line "" 1 2 3 0101 "")" >"$tmp/reverse/site.Xyz"
printf '%s\r\n' "${stake}1,-12.346,23.456,10.5,3101,${sign_stake}" ",1,2,3,0101," >"$tmp/reverse.expected"
run Vantor "$tmp/reverse" site.Xyz
expect "$tmp/reverse/site.csv" "$tmp/reverse.expected" "Vantor point file to CSV"
# Settings in the working folder win, and nothing is copied.
[ -z "$(ls -A "$HOME")" ] || fail "runs with their settings at hand wrote into the home folder: $(ls -AR "$HOME")"

# ---- a new user: no settings in the working folder, beside the programs or at home. The
# first start of each program copies the shipped template into the user's settings folder,
# says so once on standard error, and converts with it (Zobrin.ini draws line type 31 on
# layer 1).
fresh=$tmp/fresh-home
user_settings=$fresh/.config/survey-tools
mkdir "$fresh" "$tmp/first"
printf '%s\r\n' "${stake}1,-12.345,23.456,10.5,0101,${sign_stake}" "${stake}2,-11,24,10.25,3101,${metal}" \
  "${stake}3,-10.5,25.125,10,3101," >"$tmp/first/site.csv"
printf '%s\r\n' "$line1" "SOL 1" "$line2" "$line3" "EOL" >"$tmp/first.expected"
HOME=$fresh run Vantor "$tmp/first" site.csv
expect "$tmp/first/site.Xyz" "$tmp/zobrin/site.Xyz" "first start, Vantor CSV to point file"
HOME=$fresh run Zobrin "$tmp/first" site.Xyz
expect "$tmp/first/site.txt" "$tmp/first.expected" "first start, Zobrin"
for p in Vantor Zobrin; do
  if ! cmp -s "$user_settings/$p.ini" "$usr/share/survey-tools/$p.ini"; then
    fail "first start: $p.ini is not the template in $user_settings: $(ls -AR "$fresh")"
  fi
  grep -qF "$user_settings/$p.ini" "$tmp/$p.err" || fail "$p told nothing of the copy: $(cat "$tmp/$p.err")"
done
rm "$tmp/first/site.txt"
HOME=$fresh run Zobrin "$tmp/first" site.Xyz
expect "$tmp/first/site.txt" "$tmp/first.expected" "second start, Zobrin"
if grep -qF "$user_settings" "$tmp/Zobrin.err"; then
  fail "the second start told of a copy again: $(cat "$tmp/Zobrin.err")"
fi

# ---- settings beside the programs in a read-only installation: used through a copy in the
# user's settings folder, made at start with every byte kept, and read from then on. The
# read-only folder needs a user that file modes bind, so root runs the programs as nobody.
ro=$tmp/read-only
ro_home=$ro/home
ro_settings=$ro_home/.config/survey-tools
mkdir -p "$ro/work" "$ro_home"
cp -a "$tmp/root" "$ro/root"
cp "$tmp/zobrin/Zobrin.ini" "$tmp/vantor/Vantor.ini" "$ro/root/usr/bin/"
cp "$tmp/zobrin/site.Xyz" "$tmp/vantor/field.csv" "$ro/work/"
chmod a-w "$ro/root/usr/bin/Zobrin.ini" "$ro/root/usr/bin/Vantor.ini" "$ro/root/usr/bin"
ro_ready=1
if [ "$(id -u)" = 0 ]; then
  chmod go+rx "$tmp" "$ro"
  chown -R 65534:65534 "$ro/work" "$ro_home"
  if ! command -v setpriv >/dev/null ||
    ! setpriv --reuid=65534 --regid=65534 --clear-groups test -r "$ro/root/usr/bin/Zobrin.ini"; then
    ro_ready=0
    echo "read-only settings not checked: cannot run as nobody (setpriv, or $tmp out of reach)"
  fi
fi
if [ "$ro_ready" = 1 ]; then
  if [ "$(id -u)" = 0 ]; then as=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
  as+=(env HOME="$ro_home")
  usr=$ro/root/usr run Zobrin "$ro/work" site.Xyz
  expect "$ro/work/site.txt" "$tmp/zobrin.expected" "read-only settings, Zobrin"
  usr=$ro/root/usr run Vantor "$ro/work" field.csv
  expect "$ro/work/field.Xyz" "$tmp/vantor.expected" "read-only settings, Vantor"
  for p in Zobrin Vantor; do
    cmp -s "$ro_settings/$p.ini" "$ro/root/usr/bin/$p.ini" ||
      fail "read-only settings: the copy of $p.ini differs from the file or is missing: $(ls -AR "$ro_home")"
    cmp -s "$ro/root/usr/bin/$p.ini" "$tmp/${p,,}/$p.ini" || fail "read-only settings: $p.ini changed"
    grep -qF "$ro_settings/$p.ini" "$tmp/$p.err" || fail "$p told nothing of the copy: $(cat "$tmp/$p.err")"
  done
  # The copy is the settings file from now on: line type 31 goes to layer 7 once it says so.
  sed '41s/=.*$/=7\r/' "$ro_settings/Zobrin.ini" >"$tmp/Zobrin.ini.7"
  cat "$tmp/Zobrin.ini.7" >"$ro_settings/Zobrin.ini"
  rm "$ro/work/site.txt"
  usr=$ro/root/usr run Zobrin "$ro/work" site.Xyz
  sed 's/^SOL 5/SOL 7/' "$tmp/zobrin.expected" >"$tmp/zobrin7.expected"
  expect "$ro/work/site.txt" "$tmp/zobrin7.expected" "read-only settings, Zobrin with the copy"
  as=()
fi

# The launchers, under Xvfb when it is there: each program finds its window module in the
# unpacked root and shows its launcher window.
# shown_windows <display> <caption>: the ids of the mapped windows with that caption (read
# as UTF-8: the settings dialog's caption is Japanese).
shown_windows() {
  local id
  for id in $(LC_ALL=C.UTF-8 xwininfo -display "$1" -root -tree 2>/dev/null |
    awk -v c=" \"$2\": " 'index($0, c) {print $1}'); do
    if xwininfo -display "$1" -id "$id" 2>/dev/null | grep -q IsViewable; then echo "$id"; fi
  done
}
window_shown() { [ -n "$(shown_windows "$@")" ]; }
if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
  # -noreset: an X server resets when its last client leaves, and a program connecting
  # during the reset is refused (one start in about sixty on a busy machine).
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  display=:$(head -1 "$tmp/display")
  for pair in Zobrin:Kestrano:zobrin Vantor:Meridol:vantor; do
    IFS=: read -r program caption folder <<<"$pair"
    (cd "$tmp/$folder" && DISPLAY=$display exec "$usr/bin/$program" >"$tmp/$program.launcher" 2>&1) &
    pid=$!
    shown=0
    for _ in $(seq 300); do
      kill -0 "$pid" 2>/dev/null || break
      if window_shown "$display" "$caption"; then
        shown=1
        break
      fi
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "$shown" = 1 ] || fail "$program showed no launcher window: $(cat "$tmp/$program.launcher")"
  done

  # Each desktop entry's command (without its file argument), started as the menu starts it:
  # in a home folder without settings, which is also the working folder. The template is
  # copied, a box titled after the program tells so (answered with Return), then the first
  # window shows: the launcher, or SetZobrin's settings dialog.
  # entry:box title:first window's caption:settings file
  for quad in zobrin:Kestrano:Kestrano:Zobrin.ini vantor:Meridol:Meridol:Vantor.ini \
    "setzobrin:Kestrano:Kestrano 環境設定（その１）:Zobrin.ini"; do
    IFS=: read -r d title caption ini <<<"$quad"
    command=$(sed -n 's/^Exec=//p' "$usr/share/applications/$d.desktop")
    read -r -a words <<<"${command//%[fFuU]/}"
    home=$tmp/menu-$d
    mkdir "$home"
    answer_box=0
    if command -v xdotool >/dev/null; then
      answer_box=1
    else
      # Without a way to answer the box, a first start without a display makes the copy.
      (cd "$home" && HOME=$home PATH=$usr/bin:$PATH "${words[@]}" >/dev/null 2>&1) || true
    fi
    (cd "$home" && HOME=$home PATH=$usr/bin:$PATH DISPLAY=$display \
      exec "${words[@]}" >"$tmp/menu-$d.log" 2>&1) &
    pid=$!
    shown=0
    box=
    for i in $(seq 400); do
      kill -0 "$pid" 2>/dev/null || break
      if [ "$answer_box" = 1 ]; then
        box=$(shown_windows "$display" "$title" | head -1)
        if [ -n "$box" ]; then
          DISPLAY=$display xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
          answer_box=2
          answered_at=$i
        fi
      else
        if [ "$answer_box" = 2 ] && [ $((i - answered_at)) -ge 40 ] &&
          shown_windows "$display" "$title" | grep -qx "$box"; then
          # The key came before the box could take it: once more.
          DISPLAY=$display xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
          answered_at=$i
        fi
        if shown_windows "$display" "$caption" | grep -qvx "${box:-none}"; then
          shown=1
          break
        fi
      fi
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$answer_box" = 1 ]; then
      fail "$d.desktop: no box told of the copied settings: $(cat "$tmp/menu-$d.log")"
    elif [ "$shown" != 1 ]; then
      fail "$d.desktop (${words[*]}) showed no \"$caption\" window: $(cat "$tmp/menu-$d.log")"
    fi
    cmp -s "$home/.config/survey-tools/$ini" "$usr/share/survey-tools/$ini" ||
      fail "$d.desktop: $ini is not the template in $home/.config/survey-tools"
  done
  if ! command -v xdotool >/dev/null; then
    echo "desktop entries started with the settings already copied: xdotool is not installed"
  fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
else
  echo "launcher windows not checked: Xvfb and xwininfo are not installed"
fi

if [ "$failures" != 0 ]; then
  echo "$failures failure(s); package: $(basename "$deb")" >&2
  exit 1
fi
echo "installed from $(basename "$deb"): Zobrin and Vantor work outside the build folder"
