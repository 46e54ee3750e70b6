# Installs the build into a fresh prefix and checks that the program, the manual page, the style
# files and the notice of the project's rights, with the licence's text, land where the manual says, and nothing else: the
# styles in share/varnok alone, the manual page compressed (and the page of the source once
# uncompressed), no changelog of the Debian package. Then the installed tree is moved elsewhere
# and must still find its styles (moved_tree_finds_its_styles.sh).
#
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

# Each installed file, and the file of the source or the build it must equal.
set(shipped
    "bin/varnok"
    "share/man/man1/varnok.1.gz"
    "share/doc/varnok/copyright=${BUILD_DIR}/packaging/copyright")
foreach(style csnnum csnsort csnrok stnnum stnsort stnrok isonum isosort isorok)
  list(APPEND shipped "share/varnok/${style}.bst=${SOURCE_DIR}/styles/${style}.bst")
endforeach()
foreach(item IN LISTS shipped)
  string(REPLACE "=" ";" pair "${item}")
  list(GET pair 0 installed)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "not installed: ${PREFIX}/${installed}")
  endif()
  list(LENGTH pair parts)
  if(parts EQUAL 2)
    list(GET pair 1 source)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${PREFIX}/${installed}" "${source}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "${PREFIX}/${installed} differs from ${source}")
    endif()
  endif()
endforeach()

# Nothing else is installed: a file in an unexpected place would be missed by the manual.
file(GLOB_RECURSE everything RELATIVE "${PREFIX}" "${PREFIX}/*")
list(LENGTH everything installed_count)
list(LENGTH shipped shipped_count)
if(NOT installed_count EQUAL shipped_count)
  message(FATAL_ERROR "installed ${everything}, expected only ${shipped}")
endif()

# The manual page, compressed as the Debian rules have it (the highest level, no name, no time
# stamp), is the page of the source.
execute_process(COMMAND gzip -dc "${PREFIX}/share/man/man1/varnok.1.gz"
                OUTPUT_FILE "${PREFIX}/varnok.1" RESULT_VARIABLE status)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${PREFIX}/varnok.1"
                        "${SOURCE_DIR}/man/varnok.1"
                RESULT_VARIABLE differs)
if(NOT status EQUAL 0 OR NOT differs EQUAL 0)
  message(FATAL_ERROR "share/man/man1/varnok.1.gz is not man/varnok.1 compressed")
endif()
file(READ "${PREFIX}/share/man/man1/varnok.1.gz" header LIMIT 10 HEX)
# Bytes 4 to 7 the time stamp (none), byte 8 the extra flags (2: the highest level).
string(SUBSTRING "${header}" 8 8 stamp)
string(SUBSTRING "${header}" 16 2 extra_flags)
if(NOT stamp STREQUAL "00000000" OR NOT extra_flags STREQUAL "02")
  message(FATAL_ERROR "varnok.1.gz is not compressed with gzip -9n: header ${header}")
endif()
file(REMOVE "${PREFIX}/varnok.1")

# The notice carries the licence: every line of LICENSE from its permission on, as a paragraph
# of the notice's licence (a blank line there is a line of one dot).
file(READ "${PREFIX}/share/doc/varnok/copyright" notice)
file(STRINGS "${SOURCE_DIR}/LICENSE" licence_lines)
set(in_permission OFF)
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Permission is hereby granted")
    set(in_permission ON)
  endif()
  if(in_permission AND NOT line STREQUAL "")
    string(FIND "${notice}" " ${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the installed copyright notice lacks the licence's line: ${line}")
    endif()
  endif()
endforeach()
if(NOT in_permission OR NOT notice MATCHES "\nLicense: Expat\n")
  message(FATAL_ERROR "the installed copyright notice does not give the Expat licence")
endif()

execute_process(COMMAND sh "${SOURCE_DIR}/tests/scripts/moved_tree_finds_its_styles.sh"
                        "${PREFIX}" "${SOURCE_DIR}" "${PREFIX}-moved"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the moved installed tree:\n${output}")
endif()
file(REMOVE_RECURSE "${PREFIX}" "${PREFIX}-moved")
