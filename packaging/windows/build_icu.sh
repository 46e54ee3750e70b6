#!/usr/bin/env bash
# Builds ICU for varnok.exe: Debian's own ICU source package, built once natively (its tools make
# the data) and once with the MinGW-w64 cross compiler, as static libraries that carry only the
# data items of icu_data_kept.txt. The result goes to a cache outside the work tree, keyed by the
# ICU version, the cross compiler and the list of kept items, and is reused when it is there.
#
#   build_icu.sh            builds what is missing and prints the installed prefix
#
# Needs: the deb-src line of the machine's archive, dpkg-dev (dpkg-source), g++, make, python3 and
# g++-mingw-w64-x86-64-posix. JOBS sets the parallel jobs (at most 8 by default).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
kept_list="$here/icu_data_kept.txt"
host=x86_64-w64-mingw32
cross_cc=$host-gcc-posix
cross_cxx=$host-g++-posix
jobs="${JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

for tool in dpkg-source apt-get "$cross_cxx" g++ make python3; do
  command -v "$tool" > /dev/null || { echo "build_icu.sh: $tool is missing" >&2; exit 1; }
done

# The key: the source package's version, the cross compiler's and the kept items. The version is
# the Linux build's (libicu-dev) when the archive has its sources, else the newest it has.
available="$(apt-cache showsrc icu 2> /dev/null | sed -n 's/^Version: //p' | sort -V)"
icu_version="$(dpkg-query -W -f '${Version}' libicu-dev 2> /dev/null || true)"
if [ -z "$icu_version" ] || ! grep -qxF "$icu_version" <<< "$available"; then
  icu_version="$(tail -1 <<< "$available")"
fi
[ -n "$icu_version" ] || {
  echo "build_icu.sh: no ICU source package; add a deb-src line for the archive" >&2
  exit 1
}
toolchain="$($cross_cxx -dumpfullversion)"
if dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix > /dev/null 2>&1; then
  toolchain="$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)"
fi
list_key="$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$kept_list" | sha256sum | cut -c1-12)"
key="icu-${icu_version}-${host}-gcc-${toolchain}-data-${list_key}"
key="${key//[^A-Za-z0-9._+-]/_}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/varnok"
prefix="$cache/$key"
mkdir -p "$cache"

# One build at a time per cache: a second caller waits, then finds the result.
exec 9> "$cache/.lock-$key"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
log="$work/build.log"
start=$SECONDS
echo "build_icu.sh: building ICU $icu_version for $host into $prefix (log: $log)" >&2

(cd "$work" && apt-get source --download-only "icu=$icu_version" > "$log" 2>&1)
(cd "$work" && dpkg-source -x icu_*.dsc src >> "$log" 2>&1)
source_dir="$work/src/source"

# The native build: only its tools are used (they make the data of the cross build), so its own
# data is not built.
mkdir -p "$work/native"
(cd "$work/native" &&
  CC=gcc CXX=g++ CFLAGS=-O2 CXXFLAGS=-O2 "$source_dir/configure" --disable-tests \
    --disable-samples --disable-extras --disable-layoutex --disable-icuio >> "$log" 2>&1 &&
  make -j "$jobs" all-local >> "$log" 2>&1 && mkdir -p lib bin &&
  make -j "$jobs" -C stubdata >> "$log" 2>&1 && make -j "$jobs" -C common >> "$log" 2>&1 &&
  make -j "$jobs" -C i18n >> "$log" 2>&1 && make -j "$jobs" -C tools >> "$log" 2>&1)
echo "build_icu.sh: native build done after $((SECONDS - start)) s" >&2

# The data: every item of the prebuilt archive that no pattern of the list keeps is removed.
dat="$(ls "$source_dir"/data/in/icudt*l.dat)"
icupkg() {
  LD_LIBRARY_PATH="$work/native/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    "$work/native/bin/icupkg" "$@"
}
icupkg -l "$dat" > "$work/items.txt"
mapfile -t patterns < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$kept_list")
: > "$work/removed.txt"
: > "$work/kept.txt"
while IFS= read -r item; do
  name="$item"
  keep=no
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053  # the pattern is a glob on purpose
    if [[ "$name" == $pattern ]]; then keep=yes; break; fi
  done
  if [ $keep = yes ]; then echo "$item" >> "$work/kept.txt"; else echo "$item" >> "$work/removed.txt"; fi
done < "$work/items.txt"
# The whole archive keeps its name (icupkg takes the package's name from it) in a folder of its own.
mkdir -p "$work/full"
cp "$dat" "$work/full/"
icupkg -r "$work/removed.txt" "$work/full/$(basename "$dat")" "$dat" >> "$log" 2>&1
echo "build_icu.sh: data kept: $(wc -l < "$work/kept.txt") of $(wc -l < "$work/items.txt") items," \
  "$(($(stat -c %s "$dat") / 1024)) KiB" >&2

# The cross build: static libraries, the data linked in as one object.
mkdir -p "$work/cross"
(cd "$work/cross" &&
  CC=$cross_cc CXX=$cross_cxx CFLAGS=-O2 CXXFLAGS=-O2 CPPFLAGS=-DU_STATIC_IMPLEMENTATION \
    "$source_dir/configure" --host=$host --with-cross-build="$work/native" \
    --enable-static --disable-shared --with-data-packaging=static \
    --disable-tests --disable-samples --disable-extras --disable-layoutex --disable-icuio \
    --disable-tools --prefix="$prefix" >> "$log" 2>&1 &&
  make -j "$jobs" >> "$log" 2>&1 &&
  mkdir -p "$prefix/bin" &&
  make install >> "$log" 2>&1)
# The static data library goes where a Windows build keeps programs; it belongs with the others.
mv "$prefix/bin/sicudt.a" "$prefix/lib/libsicudt.a"
cp "$work/kept.txt" "$prefix/data_items.txt"
cp "$log" "$prefix/build.log"
echo "$icu_version" > "$prefix/icu_source_version.txt"
touch "$prefix/.complete"
echo "build_icu.sh: ICU built in $((SECONDS - start)) s" >&2
rm -rf "$work"
echo "$prefix"
