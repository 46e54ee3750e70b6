# Makes varnok-VERSION-win64-setup.exe with NSIS (makensis, Debian package nsis) from the tree
# the zip holds: the build is installed into a staging folder, as cpack does, each of its files
# is named in an include of the installer's script, for installing and for uninstalling, and
# makensis is run on packaging/windows/installer.nsi.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DVERSION=... -DPATH_ENTRY=... -DMAKENSIS=...
#         -P make_installer.cmake
set(stage ${BUILD_DIR}/installer/stage)
set(output ${BUILD_DIR}/varnok-${VERSION}-win64-setup.exe)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the installation into ${stage} failed")
endif()

# The installed files, each with its folder; the folders, deepest first, for the uninstaller,
# which removes each one only when it is empty (nothing the user put there is lost).
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(install_lines "!macro InstallFiles\n")
set(uninstall_lines "!macro UninstallFiles\n")
set(folders "")
set(folder_now "-")
set(size 0)
foreach(file ${files})
  get_filename_component(folder ${file} DIRECTORY)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(REPLACE "/" "\\" windows_file "${file}")
  if(NOT folder STREQUAL folder_now)
    string(APPEND install_lines "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
    set(folder_now ${folder})
  endif()
  string(APPEND install_lines "  File \"${stage}/${file}\"\n")
  string(APPEND uninstall_lines "  Delete \"$INSTDIR\\${windows_file}\"\n")
  while(folder)
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  file(SIZE ${stage}/${file} file_size)
  math(EXPR size "${size} + ${file_size}")
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)  # a folder sorts before what it holds: reversed, the deepest comes first
foreach(folder ${folders})
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND uninstall_lines "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
string(APPEND install_lines "  SetOutPath \"$INSTDIR\"\n!macroend\n")
string(APPEND uninstall_lines "!macroend\n")
file(WRITE ${BUILD_DIR}/installer/files.nsh "${install_lines}${uninstall_lines}")
math(EXPR size_kb "(${size} + 1023) / 1024")

execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -WX
                        -DVERSION=${VERSION} -DFILES=${BUILD_DIR}/installer/files.nsh
                        -DPATH_ENTRY=${PATH_ENTRY} -DOUTFILE=${output} -DSIZE_KB=${size_kb}
                        ${SOURCE_DIR}/packaging/windows/installer.nsi
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "makensis failed")
endif()
message(STATUS "Made ${output}")
