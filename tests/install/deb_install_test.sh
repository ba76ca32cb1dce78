#!/usr/bin/env bash
# Install test: makes the .deb of a build tree with CPack, unpacks it into a temporary
# root with dpkg-deb -x and runs Zobrin and Vantor (both directions) from there, on small
# inputs in a temporary working folder with the settings files copied from the package.
# Checks the package's files and fields, that the programs carry no search path into the
# build tree and find all their libraries, exit code 0 and the output bytes, and (under
# Xvfb, when installed) that each program shows its launcher from the unpacked root.
#
#   deb_install_test.sh <build folder> <cpack program>
set -euo pipefail
export LC_ALL=C

build=$1
cpack=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/survey-install-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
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
  for lib in libc6 libstdc++6 libqt6widgets6 libicu; do
    case $depends in *"$lib"*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
  done
fi

# ---- the files
expected_files=(
  bin/Zobrin bin/SetZobrin bin/Vantor
  share/survey-tools/Zobrin.ini share/survey-tools/Vantor.ini
  share/applications/zobrin.desktop share/applications/setzobrin.desktop
  share/applications/vantor.desktop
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
done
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
# point_line <name> <x> <y> <z> <code> <remark>: one 116-byte point line (byte widths).
point_line() { printf '%-16s%20s%20s%20s%-20s%-20s' "$@"; }
stake=$'\x8d\x59'                   # 杭
sign_stake=$'\x95\x5c\x8e\xa6\x8d\x59'  # 表示杭 (a trail byte 0x5C)
metal=$'\x8b\xe0\x91\xae\x95\x65'    # 金属鋲

# run <program> <folder> <input>: runs the installed program; fails the test on exit code
# other than 0.
run() {
  local code=0
  (cd "$2" && "$usr/bin/$1" "$3") >"$tmp/$1.out" 2>"$tmp/$1.err" || code=$?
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

# The launchers, under Xvfb when it is there: each program finds its window module in the
# unpacked root and shows its launcher window.
# window_shown <display> <caption>: true when a window with that caption is mapped.
window_shown() {
  local id
  for id in $(xwininfo -display "$1" -root -tree 2>/dev/null | awk -v c="\"$2\":" '$2 == c {print $1}'); do
    xwininfo -display "$1" -id "$id" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}
if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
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
