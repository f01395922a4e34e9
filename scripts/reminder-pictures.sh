#!/usr/bin/env bash
# The pictures of docs/screenshots/desktop/: the reminders as a real desktop shows them. A display
# (Xvfb), a session bus, a notification service (dunst) and a system tray (trayer) are started here, the
# program is started on a folder with three imminent appointments, the password typed (xdotool), and
# the screen taken with the notification and, the mouse over the tray icon, its tooltip; then a click on
# the tray icon, which opens the agenda.
# Needs: xvfb dunst trayer xdotool (Debian), not installed by scripts/install-deps.sh.
# Usage: scripts/reminder-pictures.sh BUILD_DIR OUTPUT_FOLDER
set -eu
build="$(realpath "$1")"
out="$(realpath -m "$2")"
for tool in Xvfb dunst trayer xdotool dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/folder" "$out"
cp "$build/program/orvella" "$build/program/unins000.dll" "$build/program/Avviso.mp3" "$work/folder/"
day() { date -d "+$1 day" +%Y%m%d; }
event() { # uid, day offset, time, summary, kind, person, warning days
  printf 'BEGIN:VEVENT\r\nUID:%s\r\nDTSTART;TZID=Europe/Rome:%sT%s\r\nSUMMARY:%s\r\nCATEGORIES:%s\r\n' "$1" "$(day "$2")" "$3" "$4" "$5"
  printf 'ORGANIZER;CN=%s:mailto:info@example.it\r\n' "$6"
  printf 'BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-P%sD\r\nEND:VALARM\r\nEND:VEVENT\r\n' "$7"
}
{
  printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvella//Foto//IT\r\n'
  event 1 0 160000 "Consegna documenti" "Appuntamento cliente" "Bianchi Anna" 0
  event 2 1 093000 "Rinnovo contratto" "Riunione" "Verdi S.r.l." 3
  event 3 2 110000 "Visita di controllo" "Visita" "Neri Marco" 7
  printf 'END:VCALENDAR\r\n'
} >"$work/studio.ics"
echo girasolemarino | "$work/folder/orvella" --cartella "$work/folder" --importa-calendario "$work/studio.ics" >/dev/null

export DISPLAY=:77
Xvfb :77 -screen 0 1280x800x24 >/dev/null 2>&1 &
sleep 1
DBUS_SESSION_BUS_ADDRESS="$(dbus-daemon --session --fork --print-address=1 | head -n 1)"
export DBUS_SESSION_BUS_ADDRESS
dunst >/dev/null 2>&1 &
trayer --edge top --align right --widthtype request --height 28 --SetDockType true --transparent false \
  --tint 0x4a5a8a >/dev/null 2>&1 &
sleep 1
QT_QPA_PLATFORM=xcb "$work/folder/orvella" >/dev/null 2>&1 &
sleep 3
xdotool type --delay 30 girasolemarino
xdotool key Return
sleep 3
panel="$(xdotool search --name panel | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$panel")"
xdotool mousemove $((X + WIDTH - 14)) $((Y + HEIGHT / 2))
sleep 1
xdotool mousemove $((X + WIDTH - 13)) $((Y + HEIGHT / 2))
sleep 2
"$build/tools/screengrab/orvella_screengrab" "$out/promemoria.png"
xdotool click 1
sleep 2
"$build/tools/screengrab/orvella_screengrab" "$out/promemoria-agenda.png"
echo "written: $out/promemoria.png $out/promemoria-agenda.png"
