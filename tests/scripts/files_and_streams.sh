#!/usr/bin/env bash
# The files and streams of a run that the end-to-end cases cannot hold (links, devices, pipes):
#   1. the temporary file of the store is made with exclusive creation: a file vm0 and a link vm1
#      already in TMP are skipped and left as they were, and the file made is gone after the run;
#   2. a bibliography that cannot be written whole (t.bbl a link to /dev/full) is reported on both
#      streams, naming the file, and counted as an error;
#   3. a terminal that has gone away (standard output a pipe without a reader) does not stop the
#      run: the log and the bibliography are complete and the exit code is the run's own;
#   4. a database or style file that is a link to the log or the bibliography being written is
#      not read, as a file that cannot be opened.
# Usage: files_and_streams.sh VARNOK_BINARY
set -uo pipefail

binary=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/varnok-streams-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Compares a file with the expected text given on standard input.
expect_file() {
  local file=$1 what=$2
  if ! diff <(cat) "$file" > "$work/diff"; then
    fail "$what differs from what was expected:"
    cat "$work/diff"
  fi
}
banner='This is Varnok, Version 0.99c [3c]/0.1 beta CS'
run() {
  # Runs the program in the current directory with a clean environment of its own.
  env -u BIBINPUT -u TEXINPUT -u VANTODRV -u TMP -u VMPAGES "$@"
}

# --- 1. The temporary file -------------------------------------------------------------------
doc=$work/paging
mkdir -p "$doc/tmp"
cd "$doc"
printf '\\citation{*}\n\\bibdata{t}\n\\bibstyle{t}\n' > t.aux
for i in $(seq 20 -1 1); do printf '@misc{k%02d, title = {Title %02d}}\n' "$i" "$i"; done > t.bib
cat > t.bst <<'STYLE'
% Twenty entries with two string entry variables: forty slots, five pages of the store.
entry { title } {} { label }
function {misc} { }
function {prepare} { cite$ 'sort.key$ := title "u" change.case$ 'label := }
function {output} { cite$ ": " * label * write$ newline$ }
read
iterate {prepare}
sort
iterate {output}
STYLE
printf 'planted\n' > tmp/vm0
printf 'outside\n' > outside
ln -s "$doc/outside" tmp/vm1
touch -d '2001-01-01 00:00:00' tmp
before=$(stat -c %Y tmp)

# Unpaged, the store makes no file: the directory stays as it was.
run "$binary" t > out_unpaged; code=$?
[ "$code" = 0 ] || fail "unpaged run: exit code $code, expected 0"
run TMP="$doc/tmp" "$binary" t > out_unpaged_tmp; code=$?
[ "$code" = 0 ] || fail "unpaged run with TMP: exit code $code, expected 0"
[ "$(stat -c %Y tmp)" = "$before" ] || fail "an unpaged run changed the TMP directory"

# With one page buffer the store pages through its file.
run TMP="$doc/tmp" VMPAGES=1 "$binary" t > out_paged; code=$?
[ "$code" = 0 ] || fail "paged run: exit code $code, expected 0"
[ "$(stat -c %Y tmp)" != "$before" ] || fail "the paged run made no file in the TMP directory"
[ "$(ls -A tmp | tr '\n' ' ')" = "vm0 vm1 " ] || fail "TMP holds $(ls -A tmp | tr '\n' ' ')after the run"
[ "$(cat tmp/vm0)" = planted ] || fail "the existing vm0 was changed"
[ -L tmp/vm1 ] && [ "$(readlink tmp/vm1)" = "$doc/outside" ] || fail "the link vm1 was changed"
[ "$(cat outside)" = outside ] || fail "the file the link vm1 points to was changed"
for i in $(seq 1 20); do printf 'k%02d: TITLE %02d\n' "$i" "$i"; done | expect_file t.bbl "paged t.bbl"
expect_file t.blg "paged t.blg" <<'LOG'
The top-level auxiliary file: t.aux
The style file: t.bst
Database file #1: t.bib
LOG
{ echo "$banner"; cat t.blg; } | expect_file out_paged "paged standard output"
cmp -s out_paged out_unpaged || fail "paging changed what the terminal shows"

# --- 2. A bibliography on a full disk --------------------------------------------------------
doc=$work/full
mkdir -p "$doc"
cd "$doc"
printf '\\citation{*}\n\\bibdata{t}\n\\bibstyle{t}\n' > t.aux
for i in $(seq 1 200); do printf '@misc{k%03d, title = {A title long enough to fill the buffers %03d}}\n' "$i" "$i"; done > t.bib
cat > t.bst <<'STYLE'
entry { title } {} {}
function {misc} { }
function {output} { cite$ " " * title * write$ newline$ }
read
iterate {output}
STYLE
ln -s /dev/full t.bbl
run "$binary" t > out; code=$?
[ "$code" -ge 2 ] || fail "full disk: exit code $code, expected at least 2"
[ "$code" = 2 ] || fail "full disk: exit code $code, expected 2 for a run with no other fault"
expect_file t.blg "full disk t.blg" <<'LOG'
The top-level auxiliary file: t.aux
The style file: t.bst
Database file #1: t.bib
I couldn't write the whole bibliography file t.bbl
(There was 1 error message)
LOG
{ echo "$banner"; cat t.blg; } | expect_file out "full disk standard output"
[ -L t.bbl ] && [ "$(readlink t.bbl)" = /dev/full ] || fail "the link t.bbl was replaced"

# --- 3. Standard output a pipe without a reader ----------------------------------------------
doc=$work/pipe
mkdir -p "$doc"
cd "$doc"
{
  printf '\\citation{a}\n'
  for i in $(seq 1 200); do printf '\\citation{m%03d}\n' "$i"; done
  printf '\\bibdata{t}\n\\bibstyle{t}\n'
} > t.aux
printf '@misc{a, title = {Alpha}}\n' > t.bib
cat > t.bst <<'STYLE'
entry { title } {} {}
function {misc} { }
function {output} { cite$ " " * title * write$ newline$ }
read
iterate {output}
STYLE
mkfifo terminal
exec 5<> terminal  # a reader, so that opening the writing end does not wait
exec 6> terminal
exec 5<&-  # the only reader goes away
run "$binary" t >&6; code=$?
exec 6>&-
[ "$code" = 1 ] || fail "closed pipe: exit code $code, expected 1 (the warnings of the run)"
{
  printf 'The top-level auxiliary file: t.aux\nThe style file: t.bst\nDatabase file #1: t.bib\n'
  for i in $(seq 1 200); do printf 'Warning--I didn'"'"'t find a database entry for "m%03d"\n' "$i"; done
  printf '(There were 200 warnings)\n'
} | expect_file t.blg "closed pipe t.blg"
printf 'a Alpha\n' | expect_file t.bbl "closed pipe t.bbl"

# --- 4. Links to the run's own outputs ------------------------------------------------------
doc=$work/links
mkdir -p "$doc"
cd "$doc"
printf '\\citation{*}\n\\bibdata{refs}\n\\bibstyle{s}\n' > t.aux
ln -s t.blg refs.bib
ln -s t.bbl s.bst
run "$binary" t > out; code=$?
[ "$code" = 2 ] || fail "links to the outputs: exit code $code, expected 2"
expect_file t.blg "links to the outputs t.blg" <<'LOG'
The top-level auxiliary file: t.aux
I couldn't open database file refs.bib
---line 2 of file t.aux
 : \bibdata{refs
 :              }
I'm skipping whatever remains of this command
I couldn't open style file s.bst
---line 3 of file t.aux
 : \bibstyle{s
 :            }
I'm skipping whatever remains of this command
I found no database files---while reading file t.aux
I found no style file---while reading file t.aux
(There were 4 error messages)
LOG
{ echo "$banner"; cat t.blg; } | expect_file out "links to the outputs standard output"
[ -L refs.bib ] && [ -L s.bst ] || fail "the links were replaced"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
