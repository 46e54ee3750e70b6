#!/usr/bin/env bash
# Builds the fuzz targets (once) and runs one of them.
#   fuzz/run.sh TARGET SECONDS [extra libFuzzer options]
# TARGET is aux, database, style or strings, or one of them with "_large" (aux_large, ...): the same
# target with every run under --large-tables, or with "_utf8" (aux_utf8, ...): every run under
# --utf8, seeded also with the UTF-8 versions of the seeds (the national letters of Cork become
# UTF-8, other bytes stay as they are, so the invalid ones test the kept bytes), or with "_modern"
# (aux_modern, ...): every run under --modern, seeded as the UTF-8 variant. The build is
# build-fuzz/ (clang, libFuzzer, ASan and
# UBSan); the corpus that grows is build-fuzz/corpus/TARGET, seeded from fuzz/seeds/TARGET and from
# the inputs of the end-to-end cases in tests/cases. Inputs that fail land in
# build-fuzz/artifacts/TARGET/. An input that takes more than a second (ten seconds under large
# tables) or 2 GB is a failure too.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [ $# -lt 2 ]; then
  echo "usage: fuzz/run.sh aux|database|style|strings[_large|_utf8|_modern] SECONDS [libFuzzer options]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case "$target" in
  aux | database | style | strings | aux_large | database_large | style_large | strings_large) ;;
  aux_utf8 | database_utf8 | style_utf8 | strings_utf8) ;;
  aux_modern | database_modern | style_modern | strings_modern) ;;
  *)
    echo "fuzz/run.sh: unknown target $target" >&2
    exit 2
    ;;
esac

build=$root/build-fuzz
mkdir -p "$build"
# Several targets may be started at once; they build one after the other.
(
  flock 9
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVARNOK_FUZZ=ON > /dev/null
  fi
  cmake --build "$build" -j --target "fuzz_$target" > /dev/null
) 9> "$build/.build-lock"

# The seeds: the hand-written ones and those made from the inputs of the end-to-end cases.
# A variant under --large-tables takes the seeds, dictionary and input sizes of its target.
kind=${target%_large}
kind=${kind%_utf8}
kind=${kind%_modern}
seeds=$build/seeds/$target
rm -rf "$seeds"
mkdir -p "$seeds"
cp "$root/fuzz/seeds/$kind"/* "$seeds"/ 2> /dev/null || true
for case_dir in "$root"/tests/cases/*/ "$root"/examples/; do
  name=$(basename "$case_dir")
  case "$kind" in
    aux)
      # The top-level file, then the other auxiliary files of the case, NUL between them.
      top=$case_dir/t.aux
      [ -f "$top" ] || top=$(ls "$case_dir"/*.aux 2> /dev/null | head -n 1) || true
      [ -n "$top" ] && [ -f "$top" ] || continue
      {
        cat "$top"
        for other in "$case_dir"/*.aux; do
          [ "$other" = "$top" ] && continue
          printf '\0'
          cat "$other"
        done
      } > "$seeds/case_$name"
      ;;
    database)
      for bib in "$case_dir"/*.bib; do
        [ -f "$bib" ] || continue
        for mode in 0 1 2; do
          { printf '%s' "$mode"; cat "$bib"; } > "$seeds/case_${name}_$(basename "$bib")_$mode"
        done
      done
      ;;
    style)
      for bst in "$case_dir"/*.bst; do
        [ -f "$bst" ] && cp "$bst" "$seeds/case_${name}_$(basename "$bst")"
      done
      ;;
    strings)
      # The string literals, integers and names of a case's style, one item a line.
      for bst in "$case_dir"/*.bst; do
        [ -f "$bst" ] || continue
        grep -o -E '"[^"]*"|#-?[0-9]+|[a-z.]+\$|[*=<>+-]' "$bst" | sed 's/"$//' \
          > "$seeds/case_${name}_$(basename "$bst")" || true
      done
      ;;
  esac
done

# The UTF-8 and modern variants: each seed also converted, its Cork national letters written in
# UTF-8.
if [ "$kind" != "$target" ] && [ "${target%_large}" = "$target" ]; then
  for seed in "$seeds"/*; do
    [ -f "$seed" ] || continue
    python3 "$root/fuzz/cork_to_utf8.py" < "$seed" > "$seed.utf8" || rm -f "$seed.utf8"
  done
fi

# Every error in a database file shows its whole line, and a line of 3000 characters can hold a
# thousand errors: a database input is kept shorter, so that even such an input takes well under
# the second allowed.
max_len=20000
[ "$kind" = database ] && max_len=10000

# Under large tables a few lines can build strings of megabytes (a string doubled twenty times),
# each handled in linear time but under the coverage instrumentation: such a run may take longer
# than a second without being a hang. A database line of ten thousand characters with an error at
# every other one shows that whole line five thousand times, as designed, which under the
# sanitizers of a UTF-8 run also takes more than a second; so both variants allow ten seconds.
timeout=1
[ "$kind" != "$target" ] && timeout=10

corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
work=$build/work/$target  # the private directories of the runs; a run that failed leaves its own
rm -rf "$work"
mkdir -p "$corpus" "$artifacts" "$work"
export TMPDIR=$work
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
  -max_len="$max_len" -dict="$root/fuzz/dicts/$kind.dict" -artifact_prefix="$artifacts/" \
  -print_final_stats=1 "$@" "$corpus" "$seeds"
