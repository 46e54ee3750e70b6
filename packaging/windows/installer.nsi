; The installer of varnok for Windows, varnok-VERSION-win64-setup.exe, made on Linux with NSIS's
; 64-bit target by packaging/windows/make_installer.cmake (the build's target varnok_installer),
; which passes:
;   VERSION      the project's version
;   FILES        an include of the installed files (Install and Uninstall macros), made from
;                the tree the zip holds
;   PATH_ENTRY   path_entry.exe, the helper that changes the user's PATH
;   OUTFILE      the installer to write
;
; It installs for the current user without administrator rights, by default into
; %LOCALAPPDATA%\Programs\Varnok, appends its bin folder to the user's PATH, and registers its
; uninstaller among the installed apps. Czech on a Czech Windows, English elsewhere; /S installs
; silently, /D=FOLDER (last on the line) chooses the folder.
;
; The PATH never passes through the installer's own strings, which hold at most 1024 characters:
; path_entry.exe reads and writes it whole.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnok"

Name "Varnok ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Varnok"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Varnok ${VERSION}"

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one of every Windows whose language is not among them. With no
; language dialog, the installer takes the language of the user's Windows.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Czech"

LangString WelcomeText ${LANG_ENGLISH} "This wizard installs varnok ${VERSION}, the bibliography \
  processor for Czech and Slovak LaTeX documents, for you alone: no administrator rights are \
  needed.$\r$\n$\r$\nThe folder bin of the installation is added to your PATH, so that a \
  console or an editor started afterwards finds varnok.$\r$\n$\r$\n$_CLICK"
LangString WelcomeText ${LANG_CZECH} "Tento průvodce nainstaluje varnok ${VERSION}, program, \
  který sestavuje seznamy literatury českých a slovenských dokumentů LaTeXu, jen pro vás: \
  práva správce nejsou potřeba.$\r$\n$\r$\nSložka bin instalace se přidá do vaší proměnné \
  PATH, takže konzole nebo editor spuštěný potom varnok najde.$\r$\n$\r$\n$_CLICK"
LangString FinishText ${LANG_ENGLISH} "varnok is installed.$\r$\n$\r$\nStart your editor \
  again, and set its bibliography command to$\r$\n    varnok --modern --quiet %.aux$\r$\n(in \
  TeXstudio: Options, Configure TeXstudio, Commands). In a new console, varnok --help shows the \
  options."
LangString FinishText ${LANG_CZECH} "varnok je nainstalován.$\r$\n$\r$\nSpusťte editor znovu \
  a nastavte v něm jako příkaz pro bibliografii$\r$\n    varnok --modern --quiet %.aux$\r$\n(v \
  TeXstudiu: Options, Configure TeXstudio, Commands). V nové konzoli vypíše varnok --help všechny \
  volby."
LangString PathFailed ${LANG_ENGLISH} "The folder $INSTDIR\bin could not be added to your \
  PATH. Add it in the settings of Windows (Edit environment variables for your account)."
LangString PathFailed ${LANG_CZECH} "Složku $INSTDIR\bin se nepodařilo přidat do proměnné \
  PATH. Přidejte ji v nastavení Windows (Upravit proměnné prostředí pro váš účet)."

!include "${FILES}"

Section "varnok"
  SetShellVarContext current
  ; An earlier installation in another folder is taken away first, its PATH entry with it; one
  ; in this folder is installed over, and its PATH entry stays where it is.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  InitPluginsDir
  SetOutPath "$PLUGINSDIR"
  File "/oname=path_entry.exe" "${PATH_ENTRY}"
  SetOutPath "$INSTDIR"
  ExecWait '"$PLUGINSDIR\path_entry.exe" add "$INSTDIR\bin"' $1
  ; 0: appended; 2: appended to a PATH the installer created; 3: already an entry (of an earlier
  ; installation here, whose record stays, or the user's own, which the uninstaller leaves).
  ${If} $1 == 0
  ${OrIf} $1 == 2
    WriteRegStr HKCU "${UNINSTALL_KEY}" "PathEntry" "$INSTDIR\bin"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "PathCreated" $1
  ${ElseIf} $1 != 3
    MessageBox MB_ICONEXCLAMATION|MB_OK "$(PathFailed)" /SD IDOK
    SetErrorLevel 2
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Varnok ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Varnok developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\varnok.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "Language" $LANGUAGE
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; Only the entry this installation added, and the value only when the installer created it and
  ; nothing else is left in it.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "PathEntry"
  ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "PathCreated"
  ${If} $0 != ""
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "/oname=path_entry.exe" "${PATH_ENTRY}"
    ${If} $1 == 2
      ExecWait '"$PLUGINSDIR\path_entry.exe" remove-created "$0"' $2
    ${Else}
      ExecWait '"$PLUGINSDIR\path_entry.exe" remove "$0"' $2
    ${EndIf}
    SetOutPath "$TEMP"
  ${EndIf}

  !insertmacro UninstallFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
