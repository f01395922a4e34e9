"""Reads what a CalDAV and CardDAV server holds, and changes it, as other programs do: the calendar with
python3-caldav, the address book with a CardDAV REPORT; each resource is parsed with python3-icalendar or
python3-vobject. Prints JSON on standard output."""
import json
import sys
import xml.etree.ElementTree as ET


def events(calendar_url, user, password):
    import caldav
    import icalendar
    client = caldav.DAVClient(url=calendar_url, username=user, password=password)
    calendar = caldav.Calendar(client=client, url=calendar_url)
    out = []
    for event in calendar.events():
        data = event.data
        if isinstance(data, bytes):
            data = data.decode('utf-8')
        parsed = icalendar.Calendar.from_ical(data)
        vevent = next(iter(parsed.walk('VEVENT')))
        out.append({'href': str(event.url), 'uid': str(vevent['UID']),
                    'summary': str(vevent.get('SUMMARY', '')), 'data': data})
    return out


def cards(book_url, user, password):
    import requests
    import vobject
    query = ('<?xml version="1.0" encoding="utf-8"?>'
             '<C:addressbook-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">'
             '<D:prop><D:getetag/><C:address-data/></D:prop></C:addressbook-query>')
    answer = requests.request('REPORT', book_url, data=query.encode(), auth=(user, password),
                              headers={'Depth': '1', 'Content-Type': 'application/xml; charset=utf-8'})
    answer.raise_for_status()
    ns = {'D': 'DAV:', 'C': 'urn:ietf:params:xml:ns:carddav'}
    out = []
    for response in ET.fromstring(answer.content).findall('D:response', ns):
        data = response.find('.//C:address-data', ns)
        if data is None or not data.text:
            continue
        card = vobject.readOne(data.text)
        out.append({'href': response.find('D:href', ns).text, 'uid': card.uid.value, 'fn': card.fn.value,
                    'data': data.text})
    return out


def change(calendar_url, user, password, href, summary):
    """Changes the summary of one event, as a phone would."""
    import caldav
    client = caldav.DAVClient(url=calendar_url, username=user, password=password)
    calendar = caldav.Calendar(client=client, url=calendar_url)
    event = calendar.event_by_url(href)
    event.load()
    event.vobject_instance.vevent.summary.value = summary
    event.save()
    return []


if __name__ == '__main__':
    action, args = sys.argv[1], sys.argv[2:]
    result = {'events': events, 'cards': cards, 'change': change}[action](*args)
    json.dump(result, sys.stdout, ensure_ascii=False)
