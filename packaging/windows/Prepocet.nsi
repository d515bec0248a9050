; The Windows installer: both programs in one folder, a Start-menu entry for
; the window, and an uninstaller that takes all of it away again. Built by
; makensis with PROGRAM, BATCH, VERSION and OUTFILE defined on its command
; line; run with /S it asks nothing.
Unicode true
Target amd64-unicode
ManifestSupportedOS all
RequestExecutionLevel admin

!define PRODUCT "Prepocet"
!define MENU_ENTRY "Přepočet WGS-84 → S-JTSK"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${MENU_ENTRY}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
SetCompressor /SOLID lzma

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "/oname=Prepocet.exe" "${PROGRAM}"
    File "/oname=prepocet-batch.exe" "${BATCH}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${MENU_ENTRY}.lnk" "$INSTDIR\Prepocet.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${MENU_ENTRY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Prepocet.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${PRODUCT}\${MENU_ENTRY}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    Delete "$INSTDIR\Prepocet.exe"
    Delete "$INSTDIR\prepocet-batch.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
