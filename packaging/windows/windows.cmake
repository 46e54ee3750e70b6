# The Windows build, included by the top-level CMakeLists.txt in a build with
# cmake/mingw-w64-x86_64.cmake: the unit tests under Wine (the toolchain's emulator) and the zip.
# The unit tests set up their directories and environment with a few POSIX calls, which Windows
# gets from a header of the tests' own.
target_compile_options(varnok_unit_tests PRIVATE
  -include ${CMAKE_SOURCE_DIR}/tests/support/windows/posix_for_tests.h)
target_include_directories(varnok_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/windows)
enable_testing()
include(GoogleTest)
gtest_discover_tests(varnok_unit_tests DISCOVERY_TIMEOUT 120)
