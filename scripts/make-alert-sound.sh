#!/usr/bin/env bash
# Makes assets/Avviso.mp3, the agenda's alert: three rising two-tone chimes, about 1.6 seconds.
# Needs sox and lame (apt-get install sox lame); the result is committed, so builds do not need them.
set -eu
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for i in 1 2 3; do
  f1=$((660 + 110 * i)); f2=$((f1 * 3 / 2))
  sox -n -r 44100 -c 1 "$tmp/c$i.wav" synth 0.42 sine "$f1" sine "$f2" remix - fade q 0.01 0.42 0.3 gain -4
  sox -n -r 44100 -c 1 "$tmp/s$i.wav" trim 0 0.08
done
sox "$tmp/c1.wav" "$tmp/s1.wav" "$tmp/c2.wav" "$tmp/s2.wav" "$tmp/c3.wav" "$tmp/all.wav" norm -3
lame --quiet -b 96 "$tmp/all.wav" assets/Avviso.mp3
echo "wrote assets/Avviso.mp3"
