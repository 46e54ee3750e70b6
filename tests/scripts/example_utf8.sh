#!/bin/sh
# The UTF-8 version of the example document: the database in UTF-8 (examples/prikladu.bib, the
# ISO 8859-2 database converted letter by letter after its first line, a comment naming the
# character set), run with --utf8. This checks that
#   - the database converts back to the ISO 8859-2 one after its first line;
#   - varnok --utf8 ends cleanly and writes a bibliography that, converted to ISO 8859-2, is the
#     bibliography of the example document as the end-to-end case example_document expects it,
#     the text the six 8-bit versions convert to (example_code_pages.sh): seven versions, one
#     bibliography;
#   - the same entries and one more, whose names and title are written with TeX accents
#     (examples/prikladm.aux with the databases prikladu.bib and prikladm.bib): under --modern,
#     which takes TeX accents for their letters in sort keys, the entry of {\v{C}}ada is filed under
#     C with caron, between Cibulka and Capek with caron; under --utf8 alone it is filed under C,
#     before Cibulka. Either way the bibliography is the one of the seven versions with the
#     entry's block added as the database wrote it, and 9 entries counted.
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

cp "$examples/prikladm.aux" "$examples/prikladm.bib" "$work"/
cat > "$work/cada.block" <<'EOF'
\bibitem{cada2019}
Franti\v{s}ek {\v{C}}ada a~Lenka {\v R}eho{\v r}ov{\'a}.
\newblock P{\'\i}smena s~h{\'a}{\v c}kem v~datab{\'a}z{\'\i}ch.
\newblock Na\v{s}e \v{r}e\v{c}, 102, s.~30--41, 2019.

EOF

# check_added OPTION BEFORE: "varnok OPTION prikladm" gives the bibliography of the seven versions
# in UTF-8, counting 9 entries, with the block of cada2019 right before the entry BEFORE.
check_added() {
  option=$1
  before=$2
  iconv -f ISO-8859-2 -t UTF-8 < "$expected" |
    sed 's/^\\begin{thebibliography}{8}$/\\begin{thebibliography}{9}/' > "$work/seven.utf8"
  line=$(grep -n -F -x "\\bibitem{$before}" "$work/seven.utf8" | cut -d: -f1)
  {
    head -n $((line - 1)) "$work/seven.utf8"
    cat "$work/cada.block"
    tail -n +"$line" "$work/seven.utf8"
  } > "$work/prikladm.expected"
  rm -f "$work/prikladm.bbl"
  status=0
  (cd "$work" && "$varnok" "$option" prikladm > prikladm.out 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "varnok $option prikladm ended with exit code $status"
  if [ -f "$work/prikladm.bbl" ]; then
    cmp -s "$work/prikladm.bbl" "$work/prikladm.expected" ||
      fail "varnok $option prikladm does not file cada2019 right before $before"
  else
    fail "varnok $option prikladm wrote no prikladm.bbl"
  fi
}

check_added --modern capek1920
check_added --utf8 cibulka2001

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the files are in $work"
  trap - EXIT
  exit 1
fi
echo "the UTF-8 version gives the bibliography of the six character sets; TeX accents file under their letters"
