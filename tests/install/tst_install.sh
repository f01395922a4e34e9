#!/usr/bin/env bash
# Installs the built program as `make install` does, into a fresh folder whose name holds blanks, quotes and
# other characters a menu entry must escape, with HOME and XDG_DATA_HOME in a temporary folder, and checks what
# the user gets: a complete program folder, a valid menu entry whose Exec and Path start that folder's
# program (launched as the desktop launches it), the icon at every size, and a changed password file that
# survives the next install.
# Arguments: cmake, the build folder, the source folder.
set -eu
cmake="$1"
build="$2"
source="$3"

# The folder as the system names a running program's file (/proc/PID/exe), also when the temporary
# folder is reached through a symbolic link.
work="$(cd "$(mktemp -d)" && pwd -P)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  # A program the entry started but a failed check never found would run on for good, holding the test's
  # output open: end whatever runs from the throw-away folder.
  local p exe
  for p in /proc/[0-9]*; do
    exe="$(readlink "$p/exe" 2>/dev/null)" || continue
    case "$exe" in "$work"/*) kill "${p#/proc/}" 2>/dev/null || true ;; esac
  done
  rm -rf -- "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export HOME="$work/home"
mkdir -p "$HOME"
prefix="$work/Studio d'arte \$conti \"nuovo\" \`bis\`"

install_program() {
  "$cmake" --install "$build" --strip --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
  }
}

# The width of a PNG, from its header.
png_width() {
  [ "$(head -c 4 "$1" | tail -c 3)" = "PNG" ] || return 1
  od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'
}

# Starts the program through its menu entry as a desktop would, checks it runs in its folder and is still
# up (showing the password window) after a while, then ends it.
launch_from_entry() {
  local entry="$1" exe p
  gio launch "$entry" || fail "gio could not launch $entry"
  for _ in $(seq 50); do
    for p in /proc/[0-9]*; do
      exe="$(readlink "$p/exe" 2>/dev/null)" || continue
      if [ "$exe" = "$prefix/orvella" ]; then
        pid="${p#/proc/}"
        break 2
      fi
    done
    sleep 0.1
  done
  [ -n "$pid" ] || fail "the menu entry did not start $prefix/orvella"
  [ "$(readlink "/proc/$pid/cwd")" = "$prefix" ] || fail "the program did not start in its folder (Path=)"
  sleep 2
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended by itself"
  kill "$pid"
  # The launcher has gone, so the program is nobody's child here: it has ended when it is gone or a
  # zombie.
  for _ in $(seq 50); do
    case "$(sed -n 's/^State:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)" in
      "" | Z*) break ;;
    esac
    sleep 0.1
  done
  pid=""
}

check_entry() {
  local data="$1" entry="$1/applications/orvella.desktop" icon size width
  [ -f "$entry" ] || fail "no menu entry in $data/applications"
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  [ -f "$data/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
  for size in 16 32 48 64 128 256; do
    width="$(png_width "$data/icons/hicolor/${size}x$size/apps/$icon.png")" ||
      fail "no $size pixel icon named $icon"
    [ "$width" = "$size" ] || fail "the $size pixel icon is $width pixels wide"
  done
}

# A new folder: the program, the first password, the sound, the manual when the build made one.
export XDG_DATA_HOME="$work/dati utente"
install_program
[ -x "$prefix/orvella" ] || fail "no executable orvella in the program folder"
grep -q '^\[Accesso\]' "$prefix/unins000.dll" && grep -q '^Valore=[0-9A-F]\+' "$prefix/unins000.dll" ||
  fail "unins000.dll does not hold the first password"
cmp -s "$source/assets/Avviso.mp3" "$prefix/Avviso.mp3" || fail "Avviso.mp3 missing or different"
cmp -s "$build/program/Guida.pdf" "$prefix/Guida.pdf" || fail "Guida.pdf missing or different"
if readelf -d "$prefix/orvella" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
  fail "the installed program looks for libraries in the build folder"
fi
check_entry "$XDG_DATA_HOME"
launch_from_entry "$XDG_DATA_HOME/applications/orvella.desktop"

# The users change the password; installing again (an update) must keep it. Without XDG_DATA_HOME the
# entry goes to ~/.local/share.
printf '[Accesso]\nValore=0A1B2C\n' >"$prefix/unins000.dll"
cp "$prefix/unins000.dll" "$work/changed"
unset XDG_DATA_HOME
install_program
cmp -s "$work/changed" "$prefix/unins000.dll" || fail "installing again replaced a changed password file"
check_entry "$HOME/.local/share"

# A folder whose name no menu entry can hold (a tab, a '%') still gets its program, but no entry, and the
# install says why instead of leaving an entry the desktop would reject or hide.
for odd in "$work/Studio	tab" "$work/Sconto 10%"; do
  prefix="$odd"
  export XDG_DATA_HOME="$work/dati di $(basename "$odd" | tr -c 'a-z' '_')"
  install_program
  [ -x "$prefix/orvella" ] || fail "no program in a folder named '$odd'"
  [ ! -e "$XDG_DATA_HOME/applications/orvella.desktop" ] || fail "a menu entry made for a folder named '$odd'"
  grep -q "No menu entry made" "$work/install.log" || fail "no warning for a folder named '$odd'"
done

# The release archive, unpacked anywhere: its script gives the user the same menu entry and icons as
# make install-menu, removes them again, and refuses a folder no entry can name, saying why.
dist_out="$(bash "$source/scripts/dist.sh" "$build" 2>"$work/dist.log")" || {
  cat "$work/dist.log" >&2
  fail "make dist failed"
}
tarball="$(printf '%s\n' "$dist_out" | grep -m1 '^/.*\.tar\.gz$')"
prefix="$work/Scompattato d'arte \$conti \"nuovo\" \`bis\`"
mkdir -p "$prefix"
tar -xzf "$tarball" --strip-components=1 -C "$prefix"
grep -q "aggiungi-al-menu.sh --rimuovi" "$prefix/LEGGIMI.txt" || fail "LEGGIMI.txt does not tell of the menu script"
export XDG_DATA_HOME="$work/dati archivio"
"$prefix/aggiungi-al-menu.sh" >"$work/menu.log" 2>&1 || {
  cat "$work/menu.log" >&2
  fail "the archive's menu script failed"
}
check_entry "$XDG_DATA_HOME"
XDG_DATA_HOME="$work/dati install-menu" "$cmake" --install "$build" --component menu --prefix "$prefix" \
  >"$work/install.log" 2>&1 || fail "make install-menu failed for the unpacked folder"
diff -r "$work/dati install-menu" "$XDG_DATA_HOME" >&2 ||
  fail "the archive's script and make install-menu give different entries or icons"
launch_from_entry "$XDG_DATA_HOME/applications/orvella.desktop"

# The login reminder is opt-in: the same script adds an XDG autostart entry that starts the same program,
# in the same folder, with --promemoria, and takes it away again; nothing else is touched.
export XDG_CONFIG_HOME="$work/configurazione"
[ ! -e "$XDG_CONFIG_HOME" ] || fail "something was written to the autostart folder before it was asked for"
"$prefix/aggiungi-al-menu.sh" --promemoria >"$work/autostart.log" 2>&1 || {
  cat "$work/autostart.log" >&2
  fail "the script could not add the login reminder"
}
autostart="$XDG_CONFIG_HOME/autostart/orvella-promemoria.desktop"
desktop-file-validate "$autostart" || fail "desktop-file-validate rejects the autostart entry"
menu_exec="$(sed -n 's/^Exec=//p' "$XDG_DATA_HOME/applications/orvella.desktop")"
[ "$(sed -n 's/^Exec=//p' "$autostart")" = "$menu_exec --promemoria" ] ||
  fail "the autostart entry does not start the menu's program with --promemoria"
[ "$(sed -n 's/^Path=//p' "$autostart")" = "$(sed -n 's/^Path=//p' "$XDG_DATA_HOME/applications/orvella.desktop")" ] ||
  fail "the autostart entry does not start in the program folder"
grep -q "rimuovi-promemoria" "$work/autostart.log" || fail "the script does not say how to remove the reminder"
"$prefix/aggiungi-al-menu.sh" --rimuovi-promemoria >/dev/null || fail "the script could not remove the reminder"
[ -z "$(find "$XDG_CONFIG_HOME" -type f)" ] || fail "removing the login reminder left a file"
unset XDG_CONFIG_HOME

"$prefix/aggiungi-al-menu.sh" --rimuovi >/dev/null || fail "the menu script could not remove the entry"
left="$(find "$XDG_DATA_HOME" -type f)"
[ -z "$left" ] || fail "removing the menu entry left: $left"

odd="$work/Sconto 20%"
mkdir -p "$odd"
tar -xzf "$tarball" --strip-components=1 -C "$odd"
export XDG_DATA_HOME="$work/dati sconto"
if "$odd/aggiungi-al-menu.sh" >"$work/menu.log" 2>&1; then
  fail "the menu script made an entry for a folder named '$odd'"
fi
grep -q "Nessuna voce di menu aggiunta" "$work/menu.log" || fail "the menu script refused '$odd' without saying why"
[ ! -e "$XDG_DATA_HOME/applications/orvella.desktop" ] || fail "a menu entry made for a folder named '$odd'"
echo "PASS"
