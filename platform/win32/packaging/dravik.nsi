; The DRAVIK installer: the two programs, the sounds and the music, the README and the
; licence, for the current user alone (no administrator rights), with a Start-menu shortcut
; and an uninstaller that Settings > Apps lists.
;   makensis -DVERSION=... -DSTAGE=... -DLICENCE_PAGE=... -DICON=... -DSIDE_PICTURE=...
;            -DOUTFILE=... -DLANGUAGES=...
;            [-DHOME_PAGE=URL]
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
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "DRAVIK"
VIAddVersionKey /LANG=1033 "CompanyName" "The DRAVIK developers"
VIAddVersionKey /LANG=1033 "FileDescription" "DRAVIK installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 The DRAVIK developers"

!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\DRAVIK"
; The exit code of a silent setup or uninstall that changed nothing, as NSIS's own for a
; script that stopped.
!define CHANGED_NOTHING 2

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE WaitUntilNoCopyRuns
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\dravik.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunGame)"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallKept)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English first, then every translation NSIS has a language for, each with the installer's own
; texts (installer-texts.txt): setup speaks the user's Windows display language, or English.
!include "${LANGUAGES}"

; A program file cannot be opened for writing while a copy of it runs: that is how a running
; DRAVIK (or dravik-sim) in the folder is found. Sets $0 to the program's name if it runs.
!macro TellIfRunning program
  ${If} $0 == ""
  ${AndIf} ${FileExists} "$INSTDIR\${program}"
    ClearErrors
    FileOpen $1 "$INSTDIR\${program}" a
    ${If} ${Errors}
      StrCpy $0 "${program}"
    ${Else}
      FileClose $1
    ${EndIf}
  ${EndIf}
!macroend

!macro RunningCopyFunctions un
  ; $0: the running program's name, or "" when none runs.
  Function ${un}FindRunningCopy
    StrCpy $0 ""
    !insertmacro TellIfRunning "dravik.exe"
    !insertmacro TellIfRunning "dravik-sim.exe"
  FunctionEnd

  ; Asks the player to close a running copy until none runs. The error flag is set when one
  ; still runs: the player gave up, or the run is silent and nobody can be asked.
  Function ${un}AskToCloseRunningCopy
    ${Do}
      Call ${un}FindRunningCopy
      ClearErrors
      ${If} $0 == ""
        Return
      ${EndIf}
      ${If} ${Silent}
      ${OrIf} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningCopy)" IDCANCEL`
        SetErrors
        Return
      ${EndIf}
    ${Loop}
  FunctionEnd
!macroend
!insertmacro RunningCopyFunctions ""
!insertmacro RunningCopyFunctions "un."

; The programs call the per-monitor DPI functions of Windows 10 version 1607 (build 14393).
Function .onInit
  ${IfNot} ${AtLeastBuild} 14393
    ${IfNot} ${Silent}
      MessageBox MB_OK|MB_ICONSTOP "$(OldWindows)"
    ${EndIf}
    SetErrorLevel ${CHANGED_NOTHING}
    Quit
  ${EndIf}
FunctionEnd

; Before anything is copied: the player can close the game and go on.
Function WaitUntilNoCopyRuns
  Call AskToCloseRunningCopy
  ${If} ${Errors}
    Abort  ; stays on the folder page
  ${EndIf}
FunctionEnd

Section "DRAVIK"
  SetShellVarContext current
  ; Silent setups have no folder page; and the game may have been started since.
  Call AskToCloseRunningCopy
  ${If} ${Errors}
    SetErrorLevel ${CHANGED_NOTHING}
    Abort
  ${EndIf}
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
  ; Run in place (_?=), the uninstaller waits until it is done and ends with its own code, so
  ; that Settings > Apps and the tools that run the quiet form see a refusal as one.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  !ifdef HOME_PAGE
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  !endif
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  Call un.AskToCloseRunningCopy
  ${If} ${Errors}
    SetErrorLevel ${CHANGED_NOTHING}
    Quit
  ${EndIf}
FunctionEnd

; The high scores and the kept recordings are the player's and stay.
Section "Uninstall"
  SetShellVarContext current
  ; The game may have been started while the question was open.
  Call un.AskToCloseRunningCopy
  ${If} ${Errors}
    SetErrorLevel ${CHANGED_NOTHING}
    Abort
  ${EndIf}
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

; Run in place, the uninstaller cannot delete its own file, nor so the folder, while it runs. A
; hidden batch file in the temporary folder, started as the uninstaller ends, deletes them once it
; has gone (it tries for about half a minute), then itself. The folder is named to it in its
; environment, never in its text or command line, so that no character of a folder's name can
; change what it does. A folder that holds files of the player's own stays, as RMDir leaves it.
!macro WriteLine file line
  FileWrite ${file} `${line}$\r$\n`
!macroend

Function un.onUninstSuccess
  Delete "$INSTDIR\uninstall.exe"
  ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Return
  ${EndIf}
  GetTempFileName $0
  Rename "$0" "$0.cmd"
  StrCpy $0 "$0.cmd"
  FileOpen $1 "$0" w
  !insertmacro WriteLine $1 '@echo off'
  !insertmacro WriteLine $1 'set tries=0'
  !insertmacro WriteLine $1 ':again'
  !insertmacro WriteLine $1 'del /f /q "%DRAVIK_FOLDER%\uninstall.exe" >nul 2>&1'
  !insertmacro WriteLine $1 'if not exist "%DRAVIK_FOLDER%\uninstall.exe" goto gone'
  !insertmacro WriteLine $1 'set /a tries+=1'
  !insertmacro WriteLine $1 'if %tries% geq 30 goto end'
  !insertmacro WriteLine $1 'ping -n 2 127.0.0.1 >nul'
  !insertmacro WriteLine $1 'goto again'
  !insertmacro WriteLine $1 ':gone'
  !insertmacro WriteLine $1 'rmdir "%DRAVIK_FOLDER%" >nul 2>&1'
  !insertmacro WriteLine $1 ':end'
  !insertmacro WriteLine $1 'del "%~f0"'
  FileClose $1
  System::Call 'kernel32::SetEnvironmentVariable(t "DRAVIK_FOLDER", t "$INSTDIR") i'
  ; Started from the temporary folder by its bare name: no path to quote, and the working
  ; folder is not the one it removes.
  ${GetFileName} "$0" $0
  SetOutPath "$TEMP"
  ExecShell "" "$SYSDIR\cmd.exe" "/d /q /c $0" SW_HIDE
FunctionEnd
