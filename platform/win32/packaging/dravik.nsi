; The DRAVIK installer: the two programs, the sounds and the music, the README and the
; licence, for the current user alone (no administrator rights), with a Start-menu shortcut
; and an uninstaller that Settings > Apps lists. makensis -DVERSION=... -DSTAGE=... -DOUTFILE=...
; A 64-bit installer, like the programs (and wine here runs 64-bit programs only).
Target amd64-unicode
SetCompressor /SOLID lzma
; No file dates in the installer: the same commit makes the same bytes.
SetDateSave off
RequestExecutionLevel user
Name "DRAVIK ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\DRAVIK"
InstallDirRegKey HKCU "Software\Tamberlyn\DRAVIK2 Install" "Folder"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "DRAVIK"
VIAddVersionKey /LANG=1033 "FileDescription" "DRAVIK installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT Licence"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\DRAVIK"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LicenseData "${STAGE}\LICENSE.txt"

Section "DRAVIK"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\dravik.exe"
  File "${STAGE}\dravik-sim.exe"
  File "${STAGE}\Boom.wav"
  File "${STAGE}\Pop.wav"
  File "${STAGE}\Swish.wav"
  File "${STAGE}\dravik2.mid"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\DRAVIK.lnk" "$INSTDIR\dravik.exe"
  WriteRegStr HKCU "Software\Tamberlyn\DRAVIK2 Install" "Folder" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "DRAVIK"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The DRAVIK developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dravik.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The high scores and the kept recordings are the player's and stay.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\DRAVIK.lnk"
  Delete "$INSTDIR\dravik.exe"
  Delete "$INSTDIR\dravik-sim.exe"
  Delete "$INSTDIR\Boom.wav"
  Delete "$INSTDIR\Pop.wav"
  Delete "$INSTDIR\Swish.wav"
  Delete "$INSTDIR\dravik2.mid"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Tamberlyn\DRAVIK2 Install"
SectionEnd
