#!/usr/bin/env bash
# The source archive of a release, as a user who downloads it builds it:
#   - it holds the files git tracks in the commit checked out (the one it was made from), in one
#     folder varnok-VERSION, and nothing else;
#   - unpacked, it configures and builds the program (and the styles its build makes) on its
#     own, without the git repository;
#   - the built program runs the README's first command, varnok --modern on the example document
#     in UTF-8, and writes the bibliography that the end-to-end case example_document expects,
#     in UTF-8; and it runs the example of the ISO 690 styles, whose \bibstyle{csnnum} it finds
#     among the styles its build made, with nothing installed: one entry per citation.
#
# Usage: check_source_archive.sh ARCHIVE SOURCE_DIR WORK_DIR
# (SOURCE_DIR: the git checkout the archive was made from; WORK_DIR is made afresh and removed
# when every check passed)
set -euo pipefail
archive=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)
work=$3

fail() {
  printf '%s\n' "$*"
  exit 1
}

name=$(basename "$archive" .tar.gz)
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

export LC_ALL=C
python3 -c 'import sys, tarfile
names = sorted(m.name for m in tarfile.open(sys.argv[1]) if not m.isdir())
sys.stdout.buffer.write(b"".join(n.encode("utf-8", "surrogateescape") + b"\n" for n in names))' \
  "$archive" > "$work/archived"
(cd "$source" && git ls-tree -r -z --name-only HEAD | tr '\0' '\n' | sed "s|^|$name/|") |
  python3 -c 'import sys
sys.stdout.buffer.write(b"".join(sorted(sys.stdin.buffer.readlines())))' > "$work/tracked"
cmp -s "$work/archived" "$work/tracked" ||
  fail "the archive is not the tracked tree: $(diff "$work/tracked" "$work/archived" | head -20)"

tar -xzf "$archive" -C "$work"
tree=$work/$name
[ ! -e "$tree/.git" ] || fail "the archive holds a repository"
cmake -S "$tree" -B "$tree/build" > "$work/configure.log" 2>&1 ||
  fail "configuring failed: $(tail -20 "$work/configure.log")"
cmake --build "$tree/build" -j "${JOBS:-$(nproc)}" --target varnok varnok_styles \
  > "$work/build.log" 2>&1 || fail "building failed: $(tail -20 "$work/build.log")"

# The README's first command, in the unpacked tree.
(cd "$tree/examples" && env -u TEXINPUT -u BSTINPUTS -u BIBINPUT -u BIBINPUTS \
  ../build/varnok --modern prikladu > prikladu.out) || fail "the example ended with $?"
iconv -f ISO-8859-2 -t UTF-8 < "$source/tests/cases/example_document/expect/priklad.bbl" \
  > "$work/expected.bbl"
cmp -s "$tree/examples/prikladu.bbl" "$work/expected.bbl" ||
  fail "the example's bibliography is not the expected one"

# A style that comes with varnok, found among the build's own styles.
(cd "$tree/examples" && env -u TEXINPUT -u BSTINPUTS -u BIBINPUT -u BIBINPUTS \
  TEXMFCNF="$work/no-installation" ../build/varnok --modern iso690 > iso690.out) ||
  fail "the example of the ISO 690 styles ended with $?: $(cat "$tree/examples/iso690.out")"
cited=$(grep -c '^\\citation' "$tree/examples/iso690.aux")
written=$(grep -c '^\\bibitem' "$tree/examples/iso690.bbl")
[ "$cited" -eq "$written" ] || fail "iso690.bbl has $written entries for $cited citations"
grep -q -x -F 'The style file: csnnum.bst' "$tree/examples/iso690.blg" ||
  fail "the log names no csnnum.bst"

rm -rf "$work"
echo "the source archive builds and runs its example"
