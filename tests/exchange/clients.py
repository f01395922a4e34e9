"""Reads calendar and address-book files with the libraries other programs use, and writes files for
the program to import. Prints JSON on standard output."""
import json
import sys
from datetime import date, datetime, timedelta


def read_ics(path):
    import icalendar
    with open(path, 'rb') as f:
        cal = icalendar.Calendar.from_ical(f.read())
    events = []
    for e in cal.walk('VEVENT'):
        start = e['DTSTART']
        item = {
            'uid': str(e['UID']),
            'summary': str(e.get('SUMMARY', '')),
            'location': str(e.get('LOCATION', '')),
            'description': str(e.get('DESCRIPTION', '')),
            'categories': [str(c) for c in e['CATEGORIES'].cats] if 'CATEGORIES' in e else [],
            'start': start.dt.isoformat(),
            'tzid': start.params.get('TZID', ''),
            'utc': start.dt.astimezone(__import__('datetime').timezone.utc).isoformat()
            if isinstance(start.dt, datetime) else '',
            'x': {k: str(v) for k, v in e.items() if k.startswith('X-ORVELLA-')},
            'alarms': [int(a['TRIGGER'].dt.total_seconds()) for a in e.walk('VALARM')],
        }
        events.append(item)
    return events


def read_vcf(path):
    import vobject
    with open(path, encoding='utf-8', newline='') as f:
        text = f.read()
    cards = []
    for c in vobject.readComponents(text):
        def values(name):
            return [(p.value if not hasattr(p.value, 'street') else
                     [p.value.street, p.value.city, p.value.region, p.value.code],
                     sorted(t.lower() for t in p.params.get('TYPE', [])))
                    for p in c.contents.get(name, [])]
        cards.append({
            'version': c.version.value,
            'uid': c.uid.value,
            'fn': c.fn.value,
            'tel': values('tel'),
            'email': values('email'),
            'adr': values('adr'),
            'bday': c.bday.value if 'bday' in c.contents else '',
            'note': c.note.value if 'note' in c.contents else '',
            'x': {p.name: p.value for key in c.contents if key.startswith('x-orvella-')
                  for p in c.contents[key]},
        })
    return cards


def write_ics(path):
    """Events as other calendars write them; the test knows them by their order."""
    import icalendar
    import pytz
    cal = icalendar.Calendar()
    cal.add('prodid', '-//Test//Clients//EN')
    cal.add('version', '2.0')

    def event(summary, start, **more):
        e = icalendar.Event()
        e.add('uid', 'e%d@test' % len(cal.subcomponents))
        if summary is not None:
            e.add('summary', summary)
        if start is not None:
            e.add('dtstart', start)
        for key, value in more.items():
            if key == 'alarm':
                a = icalendar.Alarm()
                a.add('action', 'DISPLAY')
                a.add('description', 'promemoria')
                a.add('trigger', value)
                e.add_component(a)
            else:
                e.add(key.replace('_', '-'), value)
        cal.add_component(e)

    rome = pytz.timezone('Europe/Rome')
    ny = pytz.timezone('America/New_York')
    event('Riunione, sede; piano 2', datetime(2025, 1, 15, 8, 30, tzinfo=pytz.utc),
          location='Via Roma 1, Milano', description='Prima riga\nSeconda riga', categories=['Lavoro'],
          alarm=timedelta(days=-2))
    event('Estate', rome.localize(datetime(2025, 7, 10, 18, 45)), alarm=timedelta(minutes=-15))
    event('New York', ny.localize(datetime(2025, 3, 9, 12, 0)), alarm=timedelta(hours=-36))
    event('Tutto il giorno', date(2025, 5, 1))
    event('Ogni settimana', datetime(2025, 2, 3, 10, 0), rrule={'freq': 'weekly'})
    event('Compleanno 🎂 di Zoë', datetime(2025, 6, 1, 9, 0))
    event('x' * 300, datetime(2025, 6, 2, 9, 0))
    event(None, datetime(2025, 6, 3, 9, 0))
    event('Senza data', None)
    with open(path, 'wb') as f:
        f.write(cal.to_ical())


def write_vcf(path):
    import vobject
    out = []
    c = vobject.vCard()
    c.add('n').value = vobject.vcard.Name(family='Verdi', given='Giuseppe')
    c.add('fn').value = 'Giuseppe Verdi'
    t = c.add('tel')
    t.value = '+39 02 1234567'
    t.type_param = 'WORK'
    t = c.add('tel')
    t.value = '347 7654321'
    t.type_param = 'CELL'
    c.add('email').value = 'giuseppe@example.it'
    a = c.add('adr')
    a.value = vobject.vcard.Address(street='Piazza Duomo 1', city='Milano', region='MI', code='20121',
                                    country='Italia')
    c.add('bday').value = '1813-10-10'
    c.add('note').value = 'Compositore, melodramma; Busseto'
    out.append(c.serialize())
    with open(path, 'w', encoding='utf-8', newline='') as f:
        f.write(''.join(out))


def terminal(program, folder, target):
    """Runs the program on a terminal as a user would, typing the password when asked; prints what the
    terminal showed."""
    import os
    import pty
    import select
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(program, [program, '--cartella', folder, '--esporta-calendario', target])
    shown = b''
    typed = False
    while True:
        ready, _, _ = select.select([fd], [], [], 30)
        if not ready:
            break
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
        if not typed and b'Password' in shown:
            os.write(fd, b'girasolemarino\n')
            typed = True
    _, status = os.waitpid(pid, 0)
    print(json.dumps([shown.decode('utf-8', 'replace'), os.waitstatus_to_exitcode(status)]))


if __name__ == '__main__':
    if sys.argv[1] == 'terminal':
        terminal(*sys.argv[2:5])
        sys.exit(0)
    action, path = sys.argv[1], sys.argv[2]
    if action == 'read-ics':
        print(json.dumps(read_ics(path)))
    elif action == 'read-vcf':
        print(json.dumps(read_vcf(path)))
    elif action == 'write-ics':
        write_ics(path)
    elif action == 'write-vcf':
        write_vcf(path)
