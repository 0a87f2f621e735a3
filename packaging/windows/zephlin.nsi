; The Windows setup program (make windows-installer). scripts/make-windows-installer stages the
; program's folder and writes the lists of its files, then runs makensis with
;   /DVERSION=<version> /DSTAGE=<staged folder> /DLISTS=<folder of the lists> /DOUTFILE=<setup.exe>
; A 64-bit installer for the 64-bit program; /S installs and uninstalls without a question.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

Name "Zephlin ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zephlin"
InstallDirRegKey HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zephlin" "InstallLocation"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zephlin"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Zephlin"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !include "${LISTS}/install.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Zephlin.lnk" "$INSTDIR\zephlin.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zephlin"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Zephlin developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zephlin.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes exactly what was installed: the user's program folder (%APPDATA%\Zephlin, downloads,
; backups, settings) and the settings key stay, and so does anything else in the install folder.
Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  !include "${LISTS}/uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Zephlin.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
