#!/usr/bin/env bash
# Builds varnok.exe and runs its tests under Wine: the one command of the Windows program.
#
#   packaging/windows/build_and_test.sh [BUILD_DIR]      (BUILD_DIR: build-windows by default)
#
# 1. ICU for Windows from Debian's source package, into the cache outside the work tree
#    (build_icu.sh; reused when it is there).
# 2. The Windows build with cmake/mingw-w64-x86_64.cmake: a static varnok.exe, the unit tests,
#    run by ctest under Wine, the zip of cpack -G ZIP, and the installer made with NSIS
#    (packaging/windows/installer.nsi).
# 3. The end-to-end cases of tests/cases in every mode against varnok.exe under Wine (a Linux
#    harness, packaging/windows/e2e, and the pairs of runs with and without --quiet), and the runs
#    that only Windows has
#    (tests/scripts/windows_runs.py), some of them compared with the Linux program's bytes; the
#    installer's silent installs and uninstalls and the user's PATH (windows_installer.py).
#
# Needs: cmake, g++, libgtest-dev, python3, wine64, g++-mingw-w64-x86-64-posix, nsis, dpkg-dev and
# the deb-src line of the machine's archive (.ci/run installs them). JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$(pwd)"
build="${1:-build-windows}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
jobs="${JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8
start=$SECONDS
step() { echo "== $* ($((SECONDS - start)) s)"; }

step "ICU for Windows"
icu="$(JOBS=$jobs packaging/windows/build_icu.sh)"

# Wine in a prefix of the build's own, quiet, without the installers of its optional parts; made
# once before the tests start, so that parallel tests never make it at the same time.
export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -x /usr/lib/wine/wine64 ]; then export WINELOADER=/usr/lib/wine/wine64; fi
wine="${WINELOADER:-$(command -v wine64 || command -v wine)}"
wineserver="$(command -v wineserver || echo "$(dirname "$wine")/wineserver")"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  step "the Wine prefix"
  "$wine" wineboot --init > /dev/null 2>&1 || true
  "$wineserver" -w
fi
# One Wine server for all the runs, kept until the end: a run that starts just as a server that
# had no client left is going away fails at once, with nothing written.
"$wineserver" -p
trap '"$wineserver" -k 2> /dev/null || true' EXIT
"$wine" cmd /c exit > /dev/null 2>&1 || true  # the server's own services start first
# Under many parallel starts Wine now and then ends a program before it runs (exit code 1 within
# milliseconds, nothing written, about once in a few thousand starts): a test that fails so is run
# again, and only one that fails three times fails.
retry=(--repeat until-pass:3)

step "the Windows build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVARNOK_ICU_PREFIX="$icu" > "$build/configure.log"
cmake --build "$build" -j "$jobs"
ls -l "$build/varnok.exe"

step "the unit tests under Wine"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "${retry[@]}"

step "the zip"
(cd "$build" && cpack -G ZIP > cpack.log)
ls -l "$build"/varnok-*-win64.zip

step "the installer"
cmake --build "$build" --target varnok_installer > "$build/installer.log"
ls -l "$build"/varnok-*-win64-setup.exe

step "the end-to-end cases under Wine"
cmake -S packaging/windows/e2e -B "$build/e2e" -DVARNOK_WINDOWS_PROGRAM="$build/varnok.exe" \
  > "$build/e2e-configure.log"
cmake --build "$build/e2e" -j "$jobs"
ctest --test-dir "$build/e2e" --output-on-failure -j "$jobs" "${retry[@]}"
# Every case once more as a pair, with and without --quiet, under Wine.
python3 tests/scripts/quiet_matches_plain.py "$build/varnok.exe" tests/cases "$build/quiet-pairs" \
  "$wine"

step "the runs of Windows itself"
# The Linux program the terminal bytes are compared with: the Linux build's, made if missing.
linux_program="${VARNOK_LINUX_PROGRAM:-$root/build/varnok}"
if [ ! -x "$linux_program" ]; then
  cmake -S . -B "$build/linux" > "$build/linux-configure.log"
  cmake --build "$build/linux" -j "$jobs" --target varnok
  linux_program="$build/linux/varnok"
fi
python3 tests/scripts/windows_runs.py "$build/varnok.exe" "$linux_program" "$wine" \
  "$build/lookup-stand-in" "$(ls "$build"/varnok-*-win64.zip)" "$build/windows-runs"

step "the installer under Wine"
# In a Wine prefix of its own, so that what it puts in the registry stays there.
python3 tests/scripts/windows_installer.py "$(ls "$build"/varnok-*-win64-setup.exe)" "$wine" \
  "$root" "$build/installer-runs"

step "all Windows tests passed"
