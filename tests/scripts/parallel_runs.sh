#!/usr/bin/env bash
# Fifty runs at once, each on its own copy of one document, all with VMPAGES=1 and one shared TMP
# directory, so that fifty stores page through fifty temporary files side by side: every .bbl and
# .blg must be the same as those of a lone run (and of a run without paging), every exit code the
# same, and no temporary file may be left in TMP. Nothing here is timed.
# Usage: parallel_runs.sh VARNOK_BINARY
set -uo pipefail

binary=$1
copies=50
work=$(mktemp -d "${TMPDIR:-/tmp}/varnok-parallel-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
run() {
  env -u BIBINPUT -u TEXINPUT -u VANTODRV -u TMP -u VMPAGES "$@"
}

# The document: 300 entries with sort.key$ and three string entry variables, 1200 slots of the
# store, that is 150 pages for one page buffer.
doc=$work/document
mkdir -p "$doc"
printf '\\citation{*}\n\\bibdata{refs}\n\\bibstyle{plain}\n' > "$doc/paper.aux"
for i in $(seq 300 -1 1); do
  printf '@book{b%03d, author = {Autor%03d, Jan and Nov%03d, Petr}, title = {Kniha %03d},\n' \
    "$i" "$((i * 7 % 300))" "$i" "$i"
  printf '  year = %d, publisher = {Nakladatel %03d}}\n' "$((1900 + i % 120))" "$((i % 17))"
done > "$doc/refs.bib"
cat > "$doc/plain.bst" <<'STYLE'
entry { author title year publisher } {} { names label line }
function {book}
{ author #1 "{vv~}{ll}{, f.}" format.name$ 'names :=
  cite$ #2 #3 substring$ 'label :=
  title ", " * publisher * ", " * year * 'line :=
  names purify$ "l" change.case$ " " * year * " " * title * 'sort.key$ := }
function {output}
{ "\bibitem[" label * "]{" * cite$ * "}" * write$ newline$
  names ": " * line * add.period$ write$ newline$ }
read
iterate {call.type$}
sort
iterate {output}
reverse {output}
STYLE

# A lone run, paged, and one without paging.
cp -r "$doc" "$work/lone"
mkdir -p "$work/lone_tmp"
(cd "$work/lone" && run TMP="$work/lone_tmp" VMPAGES=1 "$binary" paper > stdout); lone_code=$?
cp -r "$doc" "$work/unpaged"
(cd "$work/unpaged" && run "$binary" paper > stdout); unpaged_code=$?
[ "$lone_code" = 0 ] || fail "the lone run ended with $lone_code, expected 0"
[ "$(wc -l < "$work/lone/paper.bbl")" = 1200 ] || fail "the lone run wrote $(wc -l < "$work/lone/paper.bbl") lines, expected 1200"
[ "$unpaged_code" = "$lone_code" ] || fail "the unpaged run ended with $unpaged_code"
for file in paper.bbl paper.blg stdout; do
  cmp -s "$work/lone/$file" "$work/unpaged/$file" || fail "$file of the unpaged run differs"
done

# Fifty at once, with one TMP.
shared_tmp=$work/shared_tmp
mkdir -p "$shared_tmp"
for n in $(seq 1 $copies); do cp -r "$doc" "$work/copy$n"; done
# Every run waits for the shared lock that is held until all fifty are started, so that they run
# side by side rather than one after the other.
exec 9> "$work/start"
flock -x 9
pids=()
for n in $(seq 1 $copies); do
  (
    flock -s "$work/start" true
    cd "$work/copy$n" && run TMP="$shared_tmp" VMPAGES=1 "$binary" paper > stdout
    echo $? > exit
  ) &
  pids+=($!)
done
flock -u 9
exec 9>&-
wait "${pids[@]}"

for n in $(seq 1 $copies); do
  code=$(cat "$work/copy$n/exit")
  [ "$code" = "$lone_code" ] || fail "run $n ended with $code, the lone run with $lone_code"
  for file in paper.bbl paper.blg stdout; do
    cmp -s "$work/lone/$file" "$work/copy$n/$file" || fail "$file of run $n differs from the lone run's"
  done
done
left=$(ls -A "$shared_tmp")
[ -z "$left" ] || fail "temporary files left in TMP: $left"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "$copies parallel runs matched the lone run; TMP is empty"
