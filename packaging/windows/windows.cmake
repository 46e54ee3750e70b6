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

# The zip of cpack -G ZIP: varnok-VERSION-win64.zip, one folder of that name holding
#   bin\varnok.exe                 the program, which finds the styles through its own location
#   share\varnok\                  the styles of VARNOK_STYLES
#   share\doc\varnok\              the manual as a text page, the README and the pages of
#                                  docs\ it links to, the licence and the notice of rights
#   examples\                      the example document in its character sets
find_program(VARNOK_GROFF groff)
if(NOT VARNOK_GROFF)
  message(FATAL_ERROR "groff is needed to write the manual as a text page (Debian: groff-base)")
endif()
# Plain text in UTF-8: no overstriking for bold and underlined words, no terminal escapes.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/varnok.txt
                   COMMAND ${VARNOK_GROFF} -man -Tutf8 -P-c -P-b -P-u
                           ${CMAKE_SOURCE_DIR}/man/varnok.1 > ${CMAKE_BINARY_DIR}/varnok.txt
                   DEPENDS ${CMAKE_SOURCE_DIR}/man/varnok.1
                   COMMENT "Writing the manual as a text page")
add_custom_target(varnok_text_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/varnok.txt)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/copyright
               @ONLY)

install(TARGETS varnok RUNTIME DESTINATION bin)
install(FILES ${VARNOK_STYLES} DESTINATION share/varnok)
install(FILES ${CMAKE_BINARY_DIR}/varnok.txt ${CMAKE_SOURCE_DIR}/README.md
              ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/packaging/copyright
        DESTINATION share/doc/varnok)
# The pages the README links to, where its links find them.
install(FILES ${CMAKE_SOURCE_DIR}/docs/styles.md ${CMAKE_SOURCE_DIR}/docs/reference.md
              ${CMAKE_SOURCE_DIR}/docs/packaging.md ${CMAKE_SOURCE_DIR}/docs/DEVELOPING.md
        DESTINATION share/doc/varnok/docs)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION examples
        FILES_MATCHING PATTERN "*.aux" PATTERN "*.bib" PATTERN "*.bst" PATTERN "*.tex")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME varnok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Varnok developers")
set(CPACK_PACKAGE_FILE_NAME varnok-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installer, varnok-VERSION-win64-setup.exe: cmake --build BUILD --target varnok_installer
# (after the zip, in packaging/windows/build_and_test.sh). It holds the zip's tree and the helper
# that changes the user's PATH, path_entry.exe, built here from our own source, without a console.
add_executable(varnok_path_entry ${CMAKE_SOURCE_DIR}/packaging/windows/path_entry.cc)
set_target_properties(varnok_path_entry PROPERTIES OUTPUT_NAME path_entry)
target_link_options(varnok_path_entry PRIVATE -municode -mwindows -s)
find_program(VARNOK_MAKENSIS makensis)
if(VARNOK_MAKENSIS)
  add_custom_target(varnok_installer
                    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
                            -DPATH_ENTRY=$<TARGET_FILE:varnok_path_entry>
                            -DMAKENSIS=${VARNOK_MAKENSIS}
                            -P ${CMAKE_SOURCE_DIR}/packaging/windows/make_installer.cmake
                    DEPENDS varnok varnok_path_entry varnok_text_manual
                    COMMENT "Making the installer with NSIS")
else()
  add_custom_target(varnok_installer
                    COMMAND ${CMAKE_COMMAND} -E echo "makensis is needed (Debian: nsis)"
                    COMMAND ${CMAKE_COMMAND} -E false)
endif()
