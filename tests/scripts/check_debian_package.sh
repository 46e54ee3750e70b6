#!/usr/bin/env bash
# Builds the Debian package of the build with cpack, checks its control fields (dpkg -I) and its
# files (dpkg -c), unpacks it into a scratch root (dpkg -x) and runs the unpacked program there with
# a style of the unpacked TeX tree on the inputs of the end-to-end case csn_num, whose bibliography
# and log must come out as that case expects.
#
# On a machine without dpkg-deb there is no package to make: the script then ends with 77, which
# the test counts as skipped.
#
# Usage: check_debian_package.sh CPACK BUILD_DIR SOURCE_DIR WORK_DIR VERSION SHLIBDEPS
# (SHLIBDEPS: ON when the build computes the dependencies, OFF when it cannot)
set -euo pipefail
cpack=$1
build=$2
source=$3
work=$4
version=$5
shlibdeps=$6

if ! command -v dpkg-deb > /dev/null; then
  echo "dpkg-deb is not installed: skipped"
  exit 77
fi

fail() {
  echo "$@"
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.out" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.out")"
packages=("$work"/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack made ${packages[*]}"
deb=${packages[0]}

# The control fields.
info=$(dpkg-deb -I "$deb")
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = varnok ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Maintainer)" = "Varnok developers" ] || fail "Maintainer: $(field Maintainer)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture: $(field Architecture)"
[ "$(field Section)" = tex ] || fail "Section: $(field Section)"
field Description | grep -q -F "bibliography processor for Czech and Slovak TeX and LaTeX documents" ||
  fail "Description: $(field Description)"
# The dependencies are computed when the build found the tools for it, and name the C library the
# program is linked with; without them the package names none.
depends=$(field Depends)
if [ "$shlibdeps" = ON ]; then
  [[ $depends == *libc6* ]] || fail "Depends: '$depends', expected libc6 among them"
else
  [ -z "$depends" ] || fail "Depends: '$depends' without dpkg-shlibdeps"
fi
for script in postinst postrm; do
  grep -q -E "^ +[0-9]+ bytes, +[0-9]+ lines +\*? *$script( |$)" <<< "$info" ||
    fail "no $script in the package: $info"
done

# The files.
listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
styles=(csnnum.bst csnsort.bst csnrok.bst)
expected=(./usr/bin/varnok ./usr/share/man/man1/varnok.1)
for style in "${styles[@]}"; do
  expected+=("./usr/share/varnok/$style" "./usr/share/texmf/bst/varnok/$style")
done
for file in "${expected[@]}"; do
  grep -q -x -F -e "$file" <<< "$listing" || fail "not in the package: $file"
done
files_in_package=$(dpkg-deb -c "$deb" | grep -c -v '^d' || true)
[ "$files_in_package" -eq ${#expected[@]} ] ||
  fail "the package holds $files_in_package files, expected ${#expected[@]}: $listing"

# Unpacked, the files are the project's, and the program runs with a style of the TeX tree.
root=$work/root
dpkg-deb -x "$deb" "$root"
cmp -s "$root/usr/share/man/man1/varnok.1" "$source/man/varnok.1" || fail "the manual page differs"
for style in "${styles[@]}"; do
  for place in usr/share/varnok usr/share/texmf/bst/varnok; do
    cmp -s "$root/$place/$style" "$source/styles/$style" || fail "$place/$style differs"
  done
done
case=$source/tests/cases/csn_num
run=$work/run
mkdir -p "$run"
cp "$case/t.aux" "$case/t.bib" "$run/"
status=0
(
  cd "$run" &&
    env -u BIBINPUT -u VANTODRV -u TMP -u VMPAGES \
      "TEXINPUT=$root/usr/share/texmf/bst/varnok" "$root/usr/bin/varnok" /i t > stdout
) || status=$?
[ "$status" -eq "$(cat "$case/expect/exit")" ] || fail "the unpacked varnok ended with $status"
cmp -s "$run/t.bbl" "$case/expect/t.bbl" || fail "the unpacked program wrote another bibliography"
cmp -s "$run/t.blg" "$case/expect/t.blg" || fail "the unpacked program wrote another log"
cmp -s "$run/stdout" "$case/expect/stdout" || fail "the unpacked program printed another text"
rm -rf "$work"
