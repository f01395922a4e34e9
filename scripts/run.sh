#!/usr/bin/env bash
# Starts the built program from its folder; under Xvfb when there is no display.
set -eu
program="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi
echo "No display available: starting the program under Xvfb (a virtual display)."
exec xvfb-run -a -s "-screen 0 1280x800x24" "$program"
