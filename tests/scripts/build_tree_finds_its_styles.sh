#!/bin/sh
# The program of a build tree finds the styles its build made, in styles/ beside it, before
# anything is installed. The build's program is run on the document of the end-to-end case
# csn_num, which names \bibstyle{csnnum}, from a folder that does not hold the style, with nothing
# set that names a place of styles (no TEXINPUT, no BSTINPUTS, a TeX installation without a single
# tree):
#   - under --modern, the document in UTF-8 (the database converted from ISO 8859-2) gives the
#     bibliography, the log and the terminal text csn_num expects, converted;
#   - the designed run (/i) does not look there: "I couldn't open style file csnnum.bst", exit 2.
#
# Usage: build_tree_finds_its_styles.sh PROGRAM SOURCE_DIR WORK_DIR
# (PROGRAM is the build tree's varnok; WORK_DIR is made afresh and removed when every run passed)
set -eu
program=$1
source=$2
work=$3

fail() {
  printf '%s\n' "$*"
  exit 1
}

case=$source/tests/cases/csn_num
styles=$(dirname "$program")/styles
[ -e "$styles/csnnum.bst" ] || fail "the build made no $styles/csnnum.bst"
rm -rf "$work"
mkdir -p "$work/run" "$work/no-installation"

# Runs the program with the arguments in the folder, which holds only the document: the
# auxiliary file and the database, the latter in the character set named by the first argument.
run() {
  charset=$1
  shift
  rm -rf "$work/run"
  mkdir -p "$work/run"
  cp "$case/t.aux" "$work/run/"
  iconv -f ISO-8859-2 -t "$charset" < "$case/t.bib" > "$work/run/t.bib"
  status=0
  (
    cd "$work/run" &&
      env -u TEXINPUT -u BIBINPUT -u BSTINPUTS -u BIBINPUTS -u VANTODRV -u TMP -u VMPAGES \
        -u TEXMFHOME -u TEXMFLOCAL -u TEXMF "TEXMFCNF=$work/no-installation" \
        "$program" "$@" > stdout
  ) || status=$?
  [ ! -e "$work/run/csnnum.bst" ] || fail "the run left a style in its folder"
}

run UTF-8 --modern t
[ "$status" -eq 0 ] || fail "--modern ended with $status: $(cat "$work/run/stdout")"
for file in t.bbl t.blg stdout; do
  iconv -f ISO-8859-2 -t UTF-8 < "$case/expect/$file" > "$work/expected"
  cmp -s "$work/run/$file" "$work/expected" || fail "--modern: $file is not what csn_num expects"
done

run ISO-8859-2 /i t
[ "$status" -eq 2 ] || fail "the designed run ended with $status, expected 2"
grep -q -x -F "I couldn't open style file csnnum.bst" "$work/run/stdout" ||
  fail "the designed run found a style: $(cat "$work/run/stdout")"

rm -rf "$work"
