; The Windows installer, in Czech: both programs in one folder, Start-menu
; entries for the window and for a command prompt in that folder, where
; prepocet-batch runs, an entry in "Programs and Features", and an
; uninstaller that takes all of it away again. Built by makensis with
; PROGRAM, BATCH, ICON, LICENSE, README, BATCH_MANUAL (prepocet-batch's
; manual), VERSION and OUTFILE defined on its command line; run with /S it
; asks nothing.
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
; The running window: its application window, of this class, carries the
; program's title.
!define RUNNING_WINDOW_CLASS "TApplication"
!define RUNNING_WINDOW_TITLE "Prepocet"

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
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.AskToCloseProgram
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; Offers the restart when a file in use is left to it.
!insertmacro MUI_UNPAGE_FINISH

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
    File "/oname=LICENSE.txt" "${LICENSE}"
    File "/oname=README.txt" "${README}"
    File "/oname=prepocet-batch.txt" "${BATCH_MANUAL}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; A shortcut starts in the output folder. The command prompt starts in
    ; the Documents that all users share, where they may write the files
    ; they convert, not in Program Files; it finds prepocet-batch anywhere,
    ; as the program's folder is put first on its PATH.
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${MENU_ENTRY}.lnk" "$INSTDIR\Prepocet.exe" "" \
        "$INSTDIR\Prepocet.exe" 0 SW_SHOWNORMAL "" "Přepočet polohy z WGS-84 do S-JTSK"
    SetOutPath "$DOCUMENTS"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PROMPT_ENTRY}.lnk" "$SYSDIR\cmd.exe" \
        '/k "set PATH=$INSTDIR;%PATH%&& prepocet-batch --version"' \
        "$INSTDIR\Prepocet.exe" 0 SW_SHOWNORMAL "" \
        "Příkazový řádek, ve kterém funguje prepocet-batch"
    SetOutPath "$INSTDIR"

    ; "Programs and Features": the size is what the folder holds, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${MENU_ENTRY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Prepocet.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    ; Its help and its "about" link: the README installed with it, a text
    ; file that any Windows opens.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\README.txt"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "$INSTDIR\README.txt"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Leaving the confirmation: while the window runs, its program file cannot
; be removed. The user is asked to end it and go on, or to stay on the page.
; Silent, nobody is asked: what is still in use goes at the next restart.
Function un.AskToCloseProgram
    IfSilent done
    running:
    FindWindow $0 "${RUNNING_WINDOW_CLASS}" "${RUNNING_WINDOW_TITLE}"
    IntCmp $0 0 done
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Program ${MENU_ENTRY} je spuštěný, a proto ho nelze odinstalovat.$\r$\n$\r$\n\
        Ukončete ho a klikněte na Opakovat." IDRETRY running
    Abort
    done:
FunctionEnd

; A file still in use (a program the user kept running) is removed at the
; next restart, the folder with it, and the finish page offers the restart.
; The entry in "Programs and Features" goes now: the program is uninstalled,
; and the entry would otherwise outlive the uninstaller it names.
Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${PRODUCT}\${MENU_ENTRY}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\${PROMPT_ENTRY}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    Delete /REBOOTOK "$INSTDIR\Prepocet.exe"
    Delete /REBOOTOK "$INSTDIR\prepocet-batch.exe"
    Delete /REBOOTOK "$INSTDIR\cuzk-grids.md"
    Delete /REBOOTOK "$INSTDIR\LICENSE.txt"
    Delete /REBOOTOK "$INSTDIR\README.txt"
    Delete /REBOOTOK "$INSTDIR\prepocet-batch.txt"
    Delete /REBOOTOK "$INSTDIR\uninstall.exe"
    RMDir /REBOOTOK "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
