#!/usr/bin/env bash
# Makes every file a release hands out, into one folder, with their SHA-256 sums:
#
#   packaging/release.sh OUTDIR
#
#   varnok-VERSION.tar.gz            the sources: the tracked tree of the commit checked out
#                                    (git archive HEAD), in one folder varnok-VERSION
#   varnok_VERSION-1_ARCH.deb        the Debian package (cpack -G DEB in the Linux build)
#   varnok-VERSION-win64.zip         the Windows program's zip (cpack -G ZIP in the Windows build)
#   varnok-VERSION-win64-setup.exe   the Windows installer (NSIS)
#   SHA256SUMS                       their sums, as sha256sum -c reads them
#
# The builds are the ones the tests use, made or brought up to date here: LINUX_BUILD (build by
# default) and WINDOWS_BUILD (build-windows by default; ICU for Windows comes from the cache of
# packaging/windows/build_icu.sh). Changes that are not committed are in neither the archive nor
# anything else: the script stops when the tracked tree differs from HEAD.
# Needs what the builds need, and git and nsis.
set -euo pipefail
[ $# -eq 1 ] || {
  echo "usage: packaging/release.sh OUTDIR" >&2
  exit 2
}
mkdir -p "$1"
out="$(cd "$1" && pwd)"
cd "$(dirname "$0")/.."
root="$(pwd)"
linux="${LINUX_BUILD:-build}"
windows="${WINDOWS_BUILD:-build-windows}"
jobs="${JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

version=$(sed -n 's/^project(varnok VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || {
  echo "no version in CMakeLists.txt" >&2
  exit 1
}
if ! git diff --quiet HEAD --; then
  echo "the tracked tree differs from HEAD: commit first, so the release is one commit" >&2
  exit 1
fi

files=()

# The sources.
git archive --format=tar.gz --prefix="varnok-$version/" -o "$out/varnok-$version.tar.gz" HEAD
files+=("varnok-$version.tar.gz")

# The Debian package, from the Linux build.
[ -f "$linux/CMakeCache.txt" ] || cmake -S . -B "$linux" > /dev/null
cmake --build "$linux" -j "$jobs"
(cd "$linux" && cpack -G DEB -B "$out/debian" > "$out/debian.log")
deb=("$out"/debian/varnok_"$version"-*.deb)
[ -f "${deb[0]}" ] || {
  echo "cpack made no Debian package" >&2
  exit 1
}
mv "${deb[0]}" "$out/"
files+=("$(basename "${deb[0]}")")
rm -rf "$out/debian" "$out/debian.log"

# The zip and the installer, from the Windows build.
if [ ! -f "$windows/CMakeCache.txt" ]; then
  icu="$(JOBS=$jobs packaging/windows/build_icu.sh)"
  cmake -S . -B "$windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVARNOK_ICU_PREFIX="$icu" > /dev/null
fi
cmake --build "$windows" -j "$jobs" --target varnok varnok_text_manual
(cd "$windows" && cpack -G ZIP -B "$out/zip" > "$out/zip.log")
mv "$out/zip/varnok-$version-win64.zip" "$out/"
rm -rf "$out/zip" "$out/zip.log"
files+=("varnok-$version-win64.zip")
cmake --build "$windows" --target varnok_installer > /dev/null
cp "$windows/varnok-$version-win64-setup.exe" "$out/"
files+=("varnok-$version-win64-setup.exe")

(cd "$out" && sha256sum "${files[@]}" > SHA256SUMS)
ls -l "$out"
