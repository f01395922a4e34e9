#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building, testing and running the program need, and
# any further packages named on the command line (the fuzzing tools, for instance). Does nothing when they
# are all present.
set -eu
packages=(
  build-essential cmake make git
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
  # Qt's own texts (standard buttons, print and file dialogs) in Italian
  qt6-translations-l10n
  # MP3 playback of the alert sound through Qt Multimedia's GStreamer back end
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # Metric-compatible fonts for Arial and Courier New (Liberation), Verdana (DejaVu), Tahoma (Wine's)
  fonts-liberation2 fonts-dejavu-core fonts-wine
  # A display for machines without one
  xvfb xauth
  # A test shows every window under GNOME's dark theme through Qt's GTK platform theme
  qt6-gtk-platformtheme
  # Tests read printouts back from PDF
  poppler-utils
  # Tests read the spreadsheet exports back as LibreOffice Calc opens them
  libreoffice-calc-nogui
  # make format, make format-check
  clang-format
  # The menu icon's pictures, drawn from its SVG at build time
  librsvg2-bin
  # The install test checks the menu entry and starts the program through it as a desktop does
  desktop-file-utils libglib2.0-bin
  # iCalendar files are read and written with the reference library; time zones come from the system's
  libical-dev tzdata
  # The server password of publishing is kept in the desktop's keyring
  qtkeychain-qt6-dev
  # Tests read the calendar and address-book files back with other programs' libraries
  python3-icalendar python3-vobject
  # Tests of the reminders: a private session bus for a notification service of their own, and a fixed
  # date for the program started as a process
  dbus-daemon faketime
  # Tests publish to a real CalDAV and CardDAV server and read it back with a real client
  radicale python3-caldav
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
