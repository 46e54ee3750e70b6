#!/bin/sh
# The example document of the ISO 690 styles (examples/iso690.tex, its auxiliary file iso690.aux
# and the database iso690.bib, all in UTF-8), which cites one source of every kind. This checks
# that
#   - the database holds the entries of the end-to-end case iso690_all_csnnum, letter for letter
#     (converted from ISO 8859-2), but for its comments and for the film, which it gives as misc
#     where the case gives a type no style knows;
#   - varnok --modern iso690 ends cleanly (no message but the banner and the progress lines)
#     with the style csnnum and writes, converted to
#     ISO 8859-2, the bibliography that case expects: the references docs/styles.md shows;
#   - each of the other eight styles runs the same document cleanly and writes 17 entries.
#
# Usage: example_iso690.sh VARNOK SOURCE_DIR
set -eu

varnok=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$(cd "$2" && pwd)
examples=$source_dir/examples
case=$source_dir/tests/cases/iso690_all_csnnum

export LC_ALL=C
unset BIBINPUT TEXINPUT VANTODRV TMP VMPAGES BIBINPUTS BSTINPUTS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

grep -v '^%' "$examples/iso690.bib" | sed 's/^@misc{sverak1991,$/@video{sverak1991,/' |
  cat -s > "$work/example.entries"
iconv -f ISO-8859-2 -t UTF-8 < "$case/t.bib" | grep -v '^%' | cat -s > "$work/case.entries"
# Both begin with the blank line after their comments.
cmp -s "$work/example.entries" "$work/case.entries" ||
  fail "iso690.bib does not hold the entries of the case iso690_all_csnnum"

for style in csnnum csnsort csnrok stnnum stnsort stnrok isonum isosort isorok; do
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$examples/iso690.bib" "$source_dir/styles/$style.bst" "$work/run/"
  sed "s/^\\\\bibstyle{csnnum}\$/\\\\bibstyle{$style}/" "$examples/iso690.aux" > "$work/run/iso690.aux"
  status=0
  (cd "$work/run" && "$varnok" --modern iso690 > out 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "$style: varnok --modern iso690 ended with exit code $status"
  printf '%s\n' "This is Varnok, Version 0.99c [3c]/0.1 beta CS" \
    "The top-level auxiliary file: iso690.aux" "The style file: $style.bst" \
    "Database file #1: iso690.bib" > "$work/run/clean"
  cmp -s "$work/run/out" "$work/run/clean" || fail "$style: the run printed $(cat "$work/run/out")"
  [ -f "$work/run/iso690.bbl" ] || { fail "$style: no iso690.bbl"; continue; }
  entries=$(grep -c '^\\bibitem' "$work/run/iso690.bbl" || true)
  [ "$entries" = 17 ] || fail "$style: $entries entries instead of 17"
  if [ "$style" = csnnum ]; then
    if iconv -f UTF-8 -t ISO-8859-2 < "$work/run/iso690.bbl" > "$work/run/back"; then
      cmp -s "$work/run/back" "$case/expect/t.bbl" ||
        fail "csnnum: iso690.bbl is not the bibliography of the case iso690_all_csnnum"
    else
      fail "csnnum: iso690.bbl holds characters outside ISO 8859-2"
    fi
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the files are in $work"
  trap - EXIT
  exit 1
fi
echo "the ISO 690 example runs cleanly with each of the nine styles"
