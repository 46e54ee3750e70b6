#!/bin/sh
# The installed program finds an installed style the way a TeX installation finds it: a texmf.cnf
# of our own makes the TeX tree under the prefix (share/texmf) the whole installation, and a run
# under --long-names, with no TEXINPUT, BSTINPUTS or style in the current directory, must find
# csnnum.bst there and write the bibliography of the end-to-end case csn_num. The run's log must
# name the style file as usual.
#
# A build without the library of the TeX installation's search ("kpathsea: no" in
# varnok --version) cannot do this: the script then ends with 77, which the test counts as skipped.
#
# Usage: installed_style_found_by_tex_search.sh CMAKE BUILD_DIR SOURCE_DIR PREFIX
set -eu
cmake=$1
build=$2
source=$3
prefix=$4

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" > /dev/null
varnok=$prefix/bin/varnok
tree=$prefix/share/texmf

abilities=$("$varnok" --version)
case $abilities in
  *"kpathsea: no"*)
    echo "this build has no search of the TeX installation (kpathsea: no): skipped"
    rm -rf "$prefix"
    exit 77
    ;;
esac

# The installation: our tree alone, searched on disk (no ls-R database is made).
mkdir -p "$prefix/web2c" "$prefix/run"
cat > "$prefix/web2c/texmf.cnf" << EOF
TEXMFLOCAL = $tree
TEXMF = \$TEXMFLOCAL
TEXMFDBS = \$TEXMFLOCAL
BSTINPUTS = .;\$TEXMF/bst//
BIBINPUTS = .;\$TEXMF/bib//
EOF

case=$source/tests/cases/csn_num
cp "$case/t.aux" "$case/t.bib" "$prefix/run/"
status=0
(
  cd "$prefix/run" &&
    env -u TEXINPUT -u BIBINPUT -u BSTINPUTS -u BIBINPUTS -u VANTODRV -u TMP -u VMPAGES \
      -u TEXMFHOME -u TEXMFLOCAL -u TEXMF "TEXMFCNF=$prefix/web2c" \
      "$varnok" --long-names /i t > stdout
) || status=$?
if [ "$status" -ne 0 ]; then
  echo "the installed varnok ended with $status:"
  cat "$prefix/run/stdout"
  exit 1
fi
if ! cmp -s "$prefix/run/t.bbl" "$case/expect/t.bbl"; then
  echo "the style found in $tree wrote another bibliography than csn_num expects"
  exit 1
fi
if ! grep -q -x -F "The style file: csnnum.bst" "$prefix/run/t.blg"; then
  echo "the log does not name the style file:"
  cat "$prefix/run/t.blg"
  exit 1
fi
rm -rf "$prefix"
