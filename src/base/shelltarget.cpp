#include "base/shelltarget.h"

#include <QUrlQuery>

QUrl shellTargetUrl(const QString &target)
{
    QString t = target.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        t = t.mid(1, t.size() - 2);

    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        const QString rest = t.mid(7);
        const qsizetype q = rest.indexOf(u'?');
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        // The recipient may carry escapes ("%3F" for a '?' that is part of it); anything else is
        // encoded as needed.
        url.setPath(q < 0 ? rest : rest.left(q), QUrl::TolerantMode);
        if (q >= 0) {
            // Parts are taken as written (not yet encoded) and encoded here, so blanks, commas
            // and accented letters reach the mail program intact.
            QUrlQuery query;
            for (const QString &pair : rest.mid(q + 1).split(u'&', Qt::SkipEmptyParts)) {
                const qsizetype eq = pair.indexOf(u'=');
                const QString name = eq < 0 ? pair : pair.left(eq);
                const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
                query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)),
                                   QString::fromLatin1(QUrl::toPercentEncoding(value)));
            }
            url.setQuery(query);
        }
        return url;
    }
    if (t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        return QUrl::fromUserInput(t);
    }
    return QUrl::fromLocalFile(t);
}
