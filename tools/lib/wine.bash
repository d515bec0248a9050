# Wine for the Windows programs' tests. Source it from a bash script that
# runs with `set -euo pipefail`, then call start_wine with a folder for the
# prefix; stop_wine ends its server.

# Debian keeps the 64-bit loader off the PATH.
readonly kWine64=/usr/lib/wine/wine64

# Quiet (no "wine32 is missing" hints or fixme lines), no Mono or Gecko
# installers, and no crash debugger: with it, a crashing program may exit
# with 0; without it, a crash is exit code 5.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

# Creates the prefix in $1 when it is missing and starts a persistent server
# for it, so each test does not wait for a new one. Wine's helper processes
# keep the output they are given open: their output goes to a file, never a
# pipe.
start_wine() {
    export WINEPREFIX=$1 WINEARCH=win64
    local log="$WINEPREFIX.log"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot --init >"$log" 2>&1
    fi
    # A server left by an interrupted run would never end by itself (-w
    # would wait for it for ever): end it, then start the persistent one.
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
    # The first program starts Wine's services; later ones find them running.
    "$kWine64" cmd /c exit >>"$log" 2>&1
    use_windows_dialog_fonts
}

# The window's fonts with the metrics Windows draws them with: Wine's own
# bitmap "MS Sans Serif" (fonts-wine), Western and Central European, which
# Wine finds only in the prefix's Fonts folder and only when the registry
# lists it; and Liberation Serif, metric-compatible with "Times New Roman",
# where Wine would take a sans-serif face. Without them Wine draws "MS Sans
# Serif" with a wider face 12 pixels high, which shrinks the whole layout.
readonly kWineFonts=/usr/share/wine/fonts
use_windows_dialog_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp "$kWineFonts/sserife.fon" "$kWineFonts/sserifee.fon" "$fonts/"
    {
        "$kWine64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
            /v 'MS Sans Serif (Central European)' /d sserifee.fon /f
        "$kWine64" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
            /v 'Times New Roman' /d 'Liberation Serif' /f
    } >>"$WINEPREFIX.log" 2>&1
}

stop_wine() {
    wineserver -k 2>/dev/null || true
}
