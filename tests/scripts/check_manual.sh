#!/bin/sh
# The manual page formats without a single warning of groff's strictest setting, and names every
# switch, environment variable and long option of the program, and the installed places.
#
# Usage: check_manual.sh MANUAL_PAGE
set -eu
page=$1

if ! command -v groff > /dev/null; then
  echo "groff is not installed (package groff-base)"
  exit 1
fi
warnings=$(groff -man -ww -z "$page" 2>&1) || {
  echo "groff failed on $page"
  echo "$warnings"
  exit 1
}
if [ -n "$warnings" ]; then
  echo "groff warns about $page:"
  echo "$warnings"
  exit 1
fi

missing=0
# Long options are written with escaped minus signs in the page's source.
for word in /c /k /8 /p /i /o /pv BIBINPUT TEXINPUT VANTODRV TMP VMPAGES \
  BIBINPUTS BSTINPUTS TEXMFCNF TEXMFHOME \
  '\-\-help' '\-\-version' '\-\-large\-tables' '\-\-long\-names' '\-\-quiet' '\-\-sort=' \
  '\-\-utf8' '\-\-cp1250' '\-\-bib\-encoding=' '\-\-modern' '\-\-marked\-capitals' '\-\-tex\-accents' '\-\-whole\-words' \
  '\-\-warnings\-ok' \
  'share/varnok' '/proc/self/exe' 'cpack \-G DEB'; do
  if ! grep -q -F -e "$word" "$page"; then
    echo "the manual page does not mention $word"
    missing=1
  fi
done
exit $missing
