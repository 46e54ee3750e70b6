#!/bin/sh
# The seventh version of the example document: the database in UTF-8 (examples/prikladu.bib, the
# ISO 8859-2 database converted letter by letter after its first line, a comment naming the
# character set), run with --utf8. This checks that
#   - the database converts back to the ISO 8859-2 one after its first line;
#   - varnok --utf8 ends cleanly and writes a bibliography that, converted to ISO 8859-2, is the
#     bibliography of the example document as the end-to-end case example_document expects it,
#     the text the six 8-bit versions convert to (example_code_pages.sh): seven versions, one
#     bibliography.
#
# Usage: example_utf8.sh VARNOK SOURCE_DIR
set -eu

varnok=$1
source_dir=$2
examples=$source_dir/examples
expected=$source_dir/tests/cases/example_document/expect/priklad.bbl

export LC_ALL=C
unset BIBINPUT TEXINPUT VANTODRV TMP VMPAGES

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples/prikladu.aux" "$examples/prikladu.bib" "$examples/priklad.bst" "$work"/

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

tail -n +2 "$examples/priklad.bib" > "$work/database.iso"
tail -n +2 "$work/prikladu.bib" | iconv -f UTF-8 -t ISO-8859-2 > "$work/database.back" ||
  fail "prikladu.bib is not UTF-8 of ISO 8859-2 letters"
cmp -s "$work/database.back" "$work/database.iso" ||
  fail "prikladu.bib does not convert back to priklad.bib"

status=0
(cd "$work" && "$varnok" --utf8 prikladu > prikladu.out 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "varnok --utf8 prikladu ended with exit code $status"
if [ -f "$work/prikladu.bbl" ]; then
  if iconv -f UTF-8 -t ISO-8859-2 < "$work/prikladu.bbl" > "$work/prikladu.back"; then
    cmp -s "$work/prikladu.back" "$expected" ||
      fail "prikladu.bbl does not convert back to the expected bibliography"
  else
    fail "prikladu.bbl holds characters outside ISO 8859-2"
  fi
else
  fail "varnok --utf8 prikladu wrote no prikladu.bbl"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the files are in $work"
  trap - EXIT
  exit 1
fi
echo "the UTF-8 version gives the bibliography of the six character sets"
