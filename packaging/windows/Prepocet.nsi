; The Windows installer, in Czech: both programs in one folder, Start-menu
; entries for the window and for a command prompt in that folder, where
; prepocet-batch runs, an entry in "Programs and Features", and an
; uninstaller that takes all of it away again. Built by makensis with
; PROGRAM, BATCH, ICON, VERSION and OUTFILE defined on its command line; run
; with /S it asks nothing.
Unicode true
Target amd64-unicode
ManifestSupportedOS all
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh

!define PRODUCT "Prepocet"
!define MENU_ENTRY "Přepočet WGS-84 → S-JTSK"
!define PROMPT_ENTRY "Příkazový řádek prepocet-batch"
!define PUBLISHER "Prepocet maintainers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${MENU_ENTRY}"
; The title bars with the genitive, which the Czech defaults lack.
Caption "Instalace programu ${MENU_ENTRY}"
UninstallCaption "Odinstalace programu ${MENU_ENTRY}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
SetCompressor /SOLID lzma
BrandingText "${MENU_ENTRY} ${VERSION}"

; The installer and the uninstaller show the program's own icon.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Tento průvodce nainstaluje program ${MENU_ENTRY} \
    ve verzi ${VERSION}: okno, které převede polohu ve WGS-84 do souřadnic \
    S-JTSK, a příkaz prepocet-batch, který převádí celé soubory bodů.$\r$\n$\r$\n\
    V nabídce Start najdete okno i příkazový řádek ve složce programu, kde \
    příkaz prepocet-batch funguje.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Czech"

; The installer file's own properties, in Czech.
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_CZECH} "ProductName" "${MENU_ENTRY}"
VIAddVersionKey /LANG=${LANG_CZECH} "FileDescription" "Instalace programu ${MENU_ENTRY}"
VIAddVersionKey /LANG=${LANG_CZECH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_CZECH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_CZECH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_CZECH} "LegalCopyright" "© 2026 ${PUBLISHER}"

Section "Install"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "/oname=Prepocet.exe" "${PROGRAM}"
    File "/oname=prepocet-batch.exe" "${BATCH}"
    File "/oname=cuzk-grids.md" "${GRIDS_CREDIT}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; A shortcut starts in the output folder, $INSTDIR: the command prompt
    ; finds prepocet-batch there, and keeps finding it after a cd, as the
    ; folder is put first on its PATH.
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${MENU_ENTRY}.lnk" "$INSTDIR\Prepocet.exe" "" \
        "$INSTDIR\Prepocet.exe" 0 SW_SHOWNORMAL "" "Přepočet polohy z WGS-84 do S-JTSK"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PROMPT_ENTRY}.lnk" "$SYSDIR\cmd.exe" \
        '/k "set PATH=$INSTDIR;%PATH%&& prepocet-batch --version"' \
        "$INSTDIR\Prepocet.exe" 0 SW_SHOWNORMAL "" \
        "Příkazový řádek, ve kterém funguje prepocet-batch"

    ; "Programs and Features": the size is what the folder holds, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${MENU_ENTRY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Prepocet.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${PRODUCT}\${MENU_ENTRY}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\${PROMPT_ENTRY}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    Delete "$INSTDIR\Prepocet.exe"
    Delete "$INSTDIR\prepocet-batch.exe"
    Delete "$INSTDIR\cuzk-grids.md"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
