#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The MSI under Wine: installs quietly, per machine, into Program Files\base50 with a Start-menu
# shortcut and an uninstall entry; the installed programs run; uninstalling takes it all away.
# Usage: check_msi.sh BUILD-FOLDER   (WINEPREFIX and DISPLAY set, the packages made by cpack)
set -euo pipefail
build=$1
msi=$(ls "$build"/base50-*-win64.msi)
version=$(basename "$msi" | sed 's/^base50-\(.*\)-win64\.msi$/\1/')
folder="$WINEPREFIX/drive_c/Program Files/base50"
# The shortcut for all users; Wine puts it in the installing user's menu.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/base50.lnk"
  "$WINEPREFIX/drive_c/users/$USER/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/base50.lnk")
has_shortcut() { [ -f "${shortcuts[0]}" ] || [ -f "${shortcuts[1]}" ]; }
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

wine msiexec /i "$(winepath -w "$msi")" /qn
for file in base50.exe base50-cli.exe LICENSE.txt; do
  [ -f "$folder/$file" ] || { echo "not installed: $file"; exit 1; }
done
has_shortcut || { echo "no Start-menu shortcut"; exit 1; }
wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | grep -E "DisplayName\s+REG_SZ\s+base50$" >/dev/null ||
  { echo "no uninstall entry"; exit 1; }
wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | grep -E "DisplayVersion\s+REG_SZ\s+$version$" >/dev/null ||
  { echo "the uninstall entry does not give version $version"; exit 1; }
echo "installed: $(ls "$folder" | tr '\n' ' '), a Start-menu shortcut and an uninstall entry"

[ "$(wine "$folder/base50-cli.exe" encode 885 123456789)" == $'000000HZ\n000J@WZœ' ] ||
  { echo "the installed base50-cli.exe does not convert"; exit 1; }
# The installed window opens, shows its start-up state, and closes with exit code 0.
BASE50_WINDOW_EXE="$(winepath -w "$folder/base50.exe")" \
  wine "$build/window/window_windows_test.exe" --gtest_filter='*OpensWithItsTextsFocusAndIdentity/96dpi'
echo "the installed programs run"

wine msiexec /x "$(winepath -w "$msi")" /qn
[ ! -e "$folder/base50.exe" ] && [ ! -e "$folder/base50-cli.exe" ] || { echo "files left after uninstalling"; exit 1; }
! has_shortcut || { echo "the shortcut is left after uninstalling"; exit 1; }
! wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | grep -E "DisplayName\s+REG_SZ\s+base50$" >/dev/null ||
  { echo "the uninstall entry is left"; exit 1; }
echo "uninstalled: no file, shortcut or entry left"
