#!/bin/bash
# Orvella: aggiunge al menu delle applicazioni di questo utente la voce che avvia il programma di questa
# cartella, con la sua icona (le stesse di "make install-menu"). Installare un'altra cartella sposta la voce
# su quella: un utente ha un solo Orvella nel menu.
#
#   ./aggiungi-al-menu.sh            aggiunge (o aggiorna) la voce e l'icona
#   ./aggiungi-al-menu.sh --rimuovi  toglie la voce e l'icona
#   ./aggiungi-al-menu.sh --promemoria           all'accesso al desktop, gli appuntamenti imminenti
#                                                in una notifica (orvella --promemoria)
#   ./aggiungi-al-menu.sh --rimuovi-promemoria   toglie il promemoria all'accesso
set -eu
cartella="$(cd -- "$(dirname -- "$0")" && pwd)"
dimensioni="16 32 48 64 128 256"

# Dove stanno le voci di menu e le icone dell'utente (le regole freedesktop delle cartelle di base).
dati="${XDG_DATA_HOME:-}"
if [[ "$dati" != /* ]]; then
  if [ -z "${HOME:-}" ]; then
    echo "Né XDG_DATA_HOME né HOME sono impostate: non so dove mettere la voce di menu." >&2
    exit 1
  fi
  dati="$HOME/.local/share"
fi
voce="$dati/applications/orvella.desktop"
icone="$dati/icons/hicolor"

if [ "${1:-}" = "--rimuovi" ]; then
  rm -f -- "$voce" "$icone/scalable/apps/orvella.svg"
  for d in $dimensioni; do
    rm -f -- "$icone/${d}x$d/apps/orvella.png"
  done
  echo "La voce di Orvella è stata tolta dal menu."
  exit 0
fi
# Le voci che partono all'accesso (le regole freedesktop dell'avvio automatico).
configurazione="${XDG_CONFIG_HOME:-}"
if [[ "$configurazione" != /* ]]; then
  configurazione="${HOME:-}/.config"
fi
avvio="$configurazione/autostart/orvella-promemoria.desktop"
if [ "${1:-}" = "--rimuovi-promemoria" ]; then
  rm -f -- "$avvio"
  echo "Il promemoria di Orvella all'accesso è stato tolto."
  exit 0
fi
promemoria=0
if [ "${1:-}" = "--promemoria" ] && [ $# -eq 1 ]; then
  promemoria=1
  if [ -z "${XDG_CONFIG_HOME:-}${HOME:-}" ]; then
    echo "Né XDG_CONFIG_HOME né HOME sono impostate: non so dove mettere il promemoria all'accesso." >&2
    exit 1
  fi
elif [ $# -gt 0 ]; then
  echo "Uso: $0 [--rimuovi | --promemoria | --rimuovi-promemoria]" >&2
  exit 2
fi

# Una voce di menu scrive '%' come "%%", ma GLib (GNOME, Xfce) cerca il programma prima di leggerla così,
# non lo trova e nasconde la voce; un a capo, una tabulazione o un altro carattere di controllo non si
# possono scrivere in una voce.
if [[ "$cartella" == *[%[:cntrl:]]* ]]; then
  echo "Nessuna voce di menu aggiunta: i desktop non riescono ad avviare un programma da una cartella il cui" >&2
  echo "nome contiene '%' o un carattere di controllo come una tabulazione ($cartella)." >&2
  echo "Il programma funziona lo stesso: avviate orvella dalla cartella, o spostatela in una dal nome più semplice." >&2
  exit 1
fi
if [ ! -x "$cartella/orvella" ] || { [ "$promemoria" = 0 ] && [ ! -f "$cartella/icone/orvella.svg" ]; }; then
  echo "Questo script va lasciato nella cartella di Orvella, accanto al programma e alla cartella icone." >&2
  exit 1
fi

# Exec tiene il programma come un solo argomento fra virgolette: dentro, \ " ` $ prendono una barra
# rovesciata davanti, e poi, come in ogni valore del file, ogni barra rovesciata è raddoppiata.
esegui="$cartella/orvella"
esegui="${esegui//\\/\\\\}"
esegui="${esegui//\"/\\\"}"
esegui="${esegui//\`/\\\`}"
esegui="${esegui//\$/\\\$}"
esegui="${esegui//\\/\\\\}"
percorso="${cartella//\\/\\\\}"

if [ "$promemoria" = 1 ]; then
  mkdir -p -- "$(dirname -- "$avvio")"
  cat >"$avvio.new" <<VOCE
[Desktop Entry]
Type=Application
Version=1.4
Name=Orvella promemoria
Comment=All'accesso, gli appuntamenti imminenti di Orvella in una notifica
Exec="$esegui" --promemoria
Path=$percorso
Icon=orvella
Terminal=false
NoDisplay=true
X-GNOME-Autostart-enabled=true
VOCE
  mv -f -- "$avvio.new" "$avvio"
  echo "All'accesso al desktop Orvella mostrerà gli appuntamenti imminenti (voce $avvio)."
  echo "Per toglierlo: $0 --rimuovi-promemoria"
  exit 0
fi

mkdir -p -- "$dati/applications"
# Scritta accanto e poi rinominata, così un desktop che guarda la cartella non legge mai mezza voce.
cat >"$dati/applications/.orvella.desktop.new" <<VOCE
[Desktop Entry]
Type=Application
Version=1.4
Name=Orvella
GenericName=Agenda e contatti
Comment=Agenda degli appuntamenti con gli avvisi e archivio dei contatti
Exec="$esegui"
Path=$percorso
Icon=orvella
Terminal=false
StartupNotify=true
Categories=Office;Calendar;ContactManagement;
Keywords=agenda;appuntamenti;scadenze;contatti;clienti;rubrica;
VOCE
mv -f -- "$dati/applications/.orvella.desktop.new" "$voce"

install -D -m 644 -- "$cartella/icone/orvella.svg" "$icone/scalable/apps/orvella.svg"
for d in $dimensioni; do
  if [ -f "$cartella/icone/${d}x$d/orvella.png" ]; then
    install -D -m 644 -- "$cartella/icone/${d}x$d/orvella.png" "$icone/${d}x$d/apps/orvella.png"
  fi
done
echo "Orvella è nel menu delle applicazioni (voce $voce)."
