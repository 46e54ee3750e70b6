# Installs the build into a fresh prefix, checks that the program, the manual page and the style
# files land where the manual says (the styles both in share/varnok and in the TeX tree
# share/texmf/bst/varnok), and runs the installed program with the installed style of each
# place on the database of the end-to-end case csn_num, whose bibliography must come out as that
# case expects.
#
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

set(shipped
    "bin/varnok"
    "share/man/man1/varnok.1=man/varnok.1"
    "share/varnok/csnnum.bst=styles/csnnum.bst"
    "share/varnok/csnsort.bst=styles/csnsort.bst"
    "share/varnok/csnrok.bst=styles/csnrok.bst"
    "share/texmf/bst/varnok/csnnum.bst=styles/csnnum.bst"
    "share/texmf/bst/varnok/csnsort.bst=styles/csnsort.bst"
    "share/texmf/bst/varnok/csnrok.bst=styles/csnrok.bst")
foreach(item IN LISTS shipped)
  string(REPLACE "=" ";" pair "${item}")
  list(GET pair 0 installed)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "not installed: ${PREFIX}/${installed}")
  endif()
  list(LENGTH pair parts)
  if(parts EQUAL 2)
    list(GET pair 1 source)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                            "${PREFIX}/${installed}" "${SOURCE_DIR}/${source}"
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

# The installed program finds the installed style through TEXINPUT, from either place.
set(case "${SOURCE_DIR}/tests/cases/csn_num")
foreach(styles "share/varnok" "share/texmf/bst/varnok")
  set(run "${PREFIX}/run")
  file(REMOVE_RECURSE "${run}")
  file(MAKE_DIRECTORY "${run}")
  file(COPY "${case}/t.aux" "${case}/t.bib" DESTINATION "${run}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=BIBINPUT --unset=VANTODRV --unset=TMP
                          --unset=VMPAGES "TEXINPUT=${PREFIX}/${styles}"
                          "${PREFIX}/bin/varnok" /i t
                  WORKING_DIRECTORY "${run}" RESULT_VARIABLE status OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed varnok ended with ${status} on ${styles}:\n${output}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${run}/t.bbl"
                          "${case}/expect/t.bbl"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the style of ${styles} wrote another bibliography than csn_num expects")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
