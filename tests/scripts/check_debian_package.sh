#!/usr/bin/env bash
# Builds the Debian package of the build with cpack, checks its control fields (dpkg -I) and its
# files (dpkg -c), runs lintian on it (any error it reports fails the test; warnings may remain),
# and unpacks it into a scratch root (dpkg -x): the unpacked files are the project's, and the
# unpacked tree, moved elsewhere, finds its styles (moved_tree_finds_its_styles.sh).
#
# On a machine without dpkg-deb there is no package to make, and without lintian none to check:
# the script then ends with 77, which the test counts as skipped.
#
# Usage: check_debian_package.sh CPACK BUILD_DIR SOURCE_DIR WORK_DIR VERSION SHLIBDEPS MAINTAINER
# (VERSION: the package's, with its Debian revision; SHLIBDEPS: ON when the build computes the
# dependencies, OFF when it cannot; MAINTAINER: the field the package must have)
set -euo pipefail
cpack=$1
build=$2
source=$3
work=$4
version=$5
shlibdeps=$6
maintainer=$7

for tool in dpkg-deb lintian; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done

fail() {
  printf '%s\n' "$*"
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
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture: $(field Architecture)"
[ "$(field Section)" = tex ] || fail "Section: $(field Section)"
# The summary, then an extended description of more lines.
description=$(field Description)
[ "$(head -n 1 <<< "$description")" = \
  "bibliography processor for Czech and Slovak TeX and LaTeX documents" ] ||
  fail "Description: $description"
[ "$(wc -l <<< "$description")" -ge 4 ] || fail "no extended description: $description"
# The dependencies are computed when the build found the tools for it, and name the C library the
# program is linked with; without them the package names none.
depends=$(field Depends)
if [ "$shlibdeps" = ON ]; then
  [[ $depends == *libc6* ]] || fail "Depends: '$depends', expected libc6 among them"
else
  [ -z "$depends" ] || fail "Depends: '$depends' without dpkg-shlibdeps"
fi
# No maintainer scripts: the program finds its styles itself.
for script in preinst postinst prerm postrm; do
  if grep -q -E "^ +[0-9]+ bytes, +[0-9]+ lines +\*? *$script( |$)" <<< "$info"; then
    fail "a $script in the package: $info"
  fi
done

# The files.
listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
styles=(csnnum.bst csnsort.bst csnrok.bst stnnum.bst stnsort.bst stnrok.bst isonum.bst isosort.bst
        isorok.bst)
doc=./usr/share/doc/varnok
expected=(./usr/bin/varnok ./usr/share/man/man1/varnok.1.gz "$doc/copyright"
          "$doc/changelog.Debian.gz")
for style in "${styles[@]}"; do
  expected+=("./usr/share/varnok/$style")
done
for file in "${expected[@]}"; do
  grep -q -x -F -e "$file" <<< "$listing" || fail "not in the package: $file"
done
files_in_package=$(dpkg-deb -c "$deb" | grep -c -v '^d' || true)
[ "$files_in_package" -eq ${#expected[@]} ] ||
  fail "the package holds $files_in_package files, expected ${#expected[@]}: $listing"

# lintian: no error (it then ends with 0); its warnings are shown in the test's output.
lintian --no-tag-display-limit "$deb" > "$work/lintian.out" 2>&1 ||
  fail "lintian ended with $?: $(cat "$work/lintian.out")"
if grep -q '^E: ' "$work/lintian.out"; then
  fail "lintian reports errors: $(cat "$work/lintian.out")"
fi
grep -E '^[EW]: ' "$work/lintian.out" || true

# Unpacked, the files are the project's.
root=$work/root
dpkg-deb -x "$deb" "$root"
gzip -dc "$root/usr/share/man/man1/varnok.1.gz" | cmp -s - "$source/man/varnok.1" ||
  fail "the manual page differs"
cmp -s "$root/usr/share/doc/varnok/copyright" "$build/packaging/copyright" ||
  fail "the copyright file differs"
changelog=$(gzip -dc "$root/usr/share/doc/varnok/changelog.Debian.gz")
# The changelog's latest entry is the package's version: a new version needs a new entry.
[[ $(head -n 1 <<< "$changelog") == "varnok ($version) "* ]] ||
  fail "the changelog's latest entry is not version $version: $(head -n 1 <<< "$changelog")"
for style in "${styles[@]}"; do
  cmp -s "$root/usr/share/varnok/$style" "$source/styles/$style" || fail "$style differs"
done
# Moved elsewhere, the tree /usr of the package finds its styles.
sh "$source/tests/scripts/moved_tree_finds_its_styles.sh" "$root/usr" "$source" "$work/moved" ||
  fail "the unpacked tree, moved, does not find its styles"
rm -rf "$work"
