#!/bin/sh
# An installed tree finds the styles that come with it wherever it is put. The tree (bin/varnok
# and share/varnok/, as cmake --install or the Debian package lays it out) is moved to another
# folder, whose path has a blank and national letters, and the moved program is run on the
# document of the end-to-end case csn_num, which names \bibstyle{csnnum}, from a folder that does
# not hold the style, with nothing set that names a place of styles (no TEXINPUT, no BSTINPUTS, a
# TeX installation without a single tree):
#   - the designed run (/i) does not look there: "I couldn't open style file csnnum.bst", exit 2;
#   - under --long-names (/i) the installed style is found and the run writes what csn_num
#     expects: its bibliography, its log and its terminal text;
#   - the same through a link to the program from a third folder: the program's own location is
#     the one the link leads to;
#   - under --modern the same document in UTF-8 (the database converted from ISO 8859-2) gives the
#     bibliography and the log csn_num expects, converted. The other options of --modern leave
#     this document alone: its database has no TeX accent, no word longer than a line, no name
#     whose first word begins with a marked capital outside the "Surname, First" form, no table
#     it outgrows and no warning.
#
# Usage: moved_tree_finds_its_styles.sh TREE SOURCE_DIR WORK_DIR
# (TREE is moved away; WORK_DIR is made afresh and removed when every run passed)
set -eu
tree=$1
source=$2
work=$3

fail() {
  printf '%s\n' "$*"
  exit 1
}

rm -rf "$work"
mkdir -p "$work/jinde/Stažené programy" "$work/no-installation" "$work/links"
moved="$work/jinde/Stažené programy/varnok"
mv "$tree" "$moved"
[ ! -e "$tree" ] || fail "the tree is still at $tree"
ln -s "$moved/bin/varnok" "$work/links/varnok"

case=$source/tests/cases/csn_num
[ -e "$moved/share/varnok/csnnum.bst" ] || fail "the moved tree has no share/varnok/csnnum.bst"

# Runs PROGRAM with the arguments in a fresh folder holding only the document: the auxiliary file
# and the database, the latter in the character set named by the first argument.
run() {
  charset=$1
  program=$2
  shift 2
  folder=$work/run
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$case/t.aux" "$folder/"
  iconv -f ISO-8859-2 -t "$charset" < "$case/t.bib" > "$folder/t.bib"
  status=0
  (
    cd "$folder" &&
      env -u TEXINPUT -u BIBINPUT -u BSTINPUTS -u BIBINPUTS -u VANTODRV -u TMP -u VMPAGES \
        -u TEXMFHOME -u TEXMFLOCAL -u TEXMF "TEXMFCNF=$work/no-installation" \
        "$program" "$@" > stdout
  ) || status=$?
  [ ! -e "$folder/csnnum.bst" ] || fail "the run left a style in its folder"
}

# Compares a file the run wrote with csn_num's expected one, converted to the character set.
same_as_expected() {
  iconv -f ISO-8859-2 -t "$1" < "$case/expect/$2" > "$work/expected"
  cmp -s "$work/run/$2" "$work/expected" || fail "$3: $2 is not what csn_num expects"
}

run ISO-8859-2 "$moved/bin/varnok" /i t
[ "$status" -eq 2 ] || fail "the designed run ended with $status, expected 2"
grep -q -x -F "I couldn't open style file csnnum.bst" "$work/run/stdout" ||
  fail "the designed run found a style: $(cat "$work/run/stdout")"

for program in "$moved/bin/varnok" "$work/links/varnok"; do
  run ISO-8859-2 "$program" --long-names /i t
  [ "$status" -eq 0 ] || fail "$program --long-names ended with $status: $(cat "$work/run/stdout")"
  for file in t.bbl t.blg stdout; do
    same_as_expected ISO-8859-2 "$file" "$program --long-names"
  done
done

run UTF-8 "$moved/bin/varnok" --modern t
[ "$status" -eq 0 ] || fail "--modern ended with $status: $(cat "$work/run/stdout")"
for file in t.bbl t.blg stdout; do
  same_as_expected UTF-8 "$file" "--modern"
done

rm -rf "$work"
