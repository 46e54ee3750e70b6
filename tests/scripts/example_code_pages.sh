#!/bin/sh
# The example document in its six character sets of the designed switches and in Windows-1250.
#
# examples/ holds one database in ISO 8859-2 (priklad.bib) and the same database converted byte by
# byte to Cork, Kamenicky, MS-DOS 852, PC Latin 2, KOI 8 CS and Windows-1250 (prikladc, prikladk,
# priklad8, prikladp, priklado, prikladw; only the first line, a comment naming the character set,
# differs). This checks that
#   - each database converts back to the ISO 8859-2 one, letter by letter, after its first line;
#   - varnok, run with the switch of each character set, ends cleanly and writes a bibliography
#     that converts back to one and the same text: the bibliography of the example document as
#     the end-to-end case example_document expects it in ISO 8859-2.
#
# Usage: example_code_pages.sh VARNOK SOURCE_DIR
set -eu

varnok=$1
source_dir=$2
examples=$source_dir/examples
expected=$source_dir/tests/cases/example_document/expect/priklad.bbl

export LC_ALL=C
unset BIBINPUT TEXINPUT VANTODRV TMP VMPAGES

# The 44 national letters (C, D, E with caron ... y with acute) in each character set, in the same
# order: the code-page table of the program.
iso='\310\317\314\305\245\322\300\330\251\253\331\256\350\357\354\345\265\362\340\370\271\273\371\276\301\304\311\315\323\324\326\332\334\335\341\344\351\355\363\364\366\372\374\375'
cork='\203\204\205\210\211\214\217\220\222\224\227\232\243\244\245\250\251\254\257\260\262\264\267\272\301\304\311\315\323\324\326\332\334\335\341\344\351\355\363\364\366\372\374\375'
kamenicky='\200\205\211\212\234\245\253\236\233\206\246\222\207\203\210\215\214\244\252\251\250\237\226\221\217\216\220\213\225\247\231\227\232\235\240\204\202\241\242\223\224\243\201\230'
cp852='\254\322\267\221\225\325\350\374\346\233\336\246\237\324\330\222\226\345\352\375\347\234\205\247\265\216\220\326\340\342\231\351\232\355\240\204\202\241\242\223\224\243\201\354'
pclatin2='\253\322\267\221\225\325\350\375\346\233\336\245\237\324\330\222\226\345\352\376\347\234\205\246\265\216\220\326\340\342\231\351\232\355\240\204\202\241\242\223\224\243\201\354'
# Windows-1250 as its codec has it: ISO 8859-2 but for S, T, Z and L caron and their small letters.
cp1250='\310\317\314\305\274\322\300\330\212\215\331\216\350\357\354\345\276\362\340\370\232\235\371\236\301\304\311\315\323\324\326\332\334\335\341\344\351\355\363\364\366\372\374\375'
koi8cs='\343\344\345\353\354\356\346\362\363\364\352\372\303\304\305\313\314\316\306\322\323\324\312\332\341\361\367\351\357\360\326\365\334\370\301\321\327\311\317\320\366\325\374\331'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples"/priklad*.aux "$examples"/priklad*.bib "$examples"/priklad.bst "$work"/
tail -n +2 "$examples/priklad.bib" > "$work/database.iso"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check SWITCH NAME LETTERS: the database NAME.bib and the run "varnok SWITCH NAME".
check() {
  switch=$1
  name=$2
  letters=$3
  tail -n +2 "$work/$name.bib" | tr "$letters" "$iso" > "$work/$name.database"
  cmp -s "$work/$name.database" "$work/database.iso" ||
    fail "$name.bib does not convert back to priklad.bib"
  status=0
  (cd "$work" && "$varnok" "$switch" "$name" > "$name.out" 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "varnok $switch $name ended with exit code $status"
  if [ -f "$work/$name.bbl" ]; then
    tr "$letters" "$iso" < "$work/$name.bbl" > "$work/$name.back"
    cmp -s "$work/$name.back" "$expected" ||
      fail "$name.bbl ($switch) does not convert back to the expected bibliography"
  else
    fail "varnok $switch $name wrote no $name.bbl"
  fi
}

check /c prikladc "$cork"
check /k prikladk "$kamenicky"
check /8 priklad8 "$cp852"
check /p prikladp "$pclatin2"
check /i priklad "$iso"
check /o priklado "$koi8cs"
check --cp1250 prikladw "$cp1250"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the files are in $work"
  trap - EXIT
  exit 1
fi
echo "seven 8-bit character sets, one bibliography"
