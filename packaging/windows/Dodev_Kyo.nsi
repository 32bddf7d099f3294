; The Windows setup program: Dodev_Kyo and dodev-kyo into Program Files, a
; Start-menu entry, an uninstaller listed among the installed programs. An
; install over an earlier one runs that one's uninstaller first. The
; uninstaller removes what it installed and nothing else: the links file
; (c:\dodev.dat, or wherever the settings name it) and the settings key are
; the user's.
;
; Built by cmake/WindowsInstaller.cmake:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.5.0 -DCLI_EXE=... [-DAPP_EXE=...]
;            -DICON=... -DPUBLISHER_URL=... -DOUTFILE=... Dodev_Kyo.nsi

; The 64-bit stub: the program is 64-bit, and Wine without its 32-bit half
; runs no 32-bit setup.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dodev_Kyo"

Name "Dodev_Kyo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Dodev_Kyo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Dodev_Kyo ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Dodev_Kyo"
VIAddVersionKey /LANG=1036 "CompanyName" "Zorlaque"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Dodev_Kyo"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}.0"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${PUBLISHER_URL}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef APP_EXE
    !define MUI_FINISHPAGE_RUN "$INSTDIR\Dodev_Kyo.exe"
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Dodev_Kyo"
    SetShellVarContext all
    SetRegView 64

    ; An earlier install goes first, by its own uninstaller, run where it
    ; lies (_?=) so that this waits for it.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}

    SetOutPath "$INSTDIR"
    !ifdef APP_EXE
        File "/oname=Dodev_Kyo.exe" "${APP_EXE}"
    !endif
    File "/oname=dodev-kyo.exe" "${CLI_EXE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    !ifdef APP_EXE
        CreateShortcut "$SMPROGRAMS\Dodev_Kyo.lnk" "$INSTDIR\Dodev_Kyo.exe" \
            "" "$INSTDIR\Dodev_Kyo.exe" 0 SW_SHOWNORMAL "" "Manipulations de vos liens internet"
        WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Dodev_Kyo.exe"
    !endif
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Dodev_Kyo"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Zorlaque"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${PUBLISHER_URL}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    SetRegView 64
    ; Each file by its name, and the folder only when nothing else is left
    ; in it: what the user keeps there stays.
    Delete "$INSTDIR\Dodev_Kyo.exe"
    Delete "$INSTDIR\dodev-kyo.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Dodev_Kyo.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
