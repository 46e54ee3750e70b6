# The Windows build, included by the top-level CMakeLists.txt in a build with
# cmake/mingw-w64-x86_64.cmake: the unit tests under Wine (the toolchain's emulator) and the zip.
enable_testing()
include(GoogleTest)
gtest_discover_tests(varnok_unit_tests DISCOVERY_TIMEOUT 120)
