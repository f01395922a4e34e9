#include "app/text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace Text {

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return (begin == 0 && end == text.size()) ? text : text.mid(begin, end - begin);
}

QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString upperAZ(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return result;
}

QString lowerAZ(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return result;
}

QString padCut(const QString &text, int width)
{
    QString result = trimmed(text).left(width);
    if (result.size() < width)
        result.append(QString(width - result.size(), u' '));
    return result;
}

bool lessFoldingAZ(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

void sortFoldingAZ(QStringList &lines)
{
    // Lines of Latin-1 characters (nearly all) are compared as folded byte strings with memcmp, which
    // orders them exactly as lessFoldingAZ does; a line with any other character is compared character
    // by character. The folded bytes of all lines share one buffer.
    struct Entry
    {
        qsizetype offset;
        qsizetype length; // -1 for a line with a character above U+00FF
        qsizetype index;
    };
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size();
    std::string folded(size_t(total), '\0');
    std::vector<Entry> entries(size_t(lines.size()));
    qsizetype offset = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const char16_t *in = reinterpret_cast<const char16_t *>(line.utf16());
        const qsizetype n = line.size();
        entries[size_t(i)] = {offset, n, i};
        // Two simple loops the compiler can vectorise: the widest character, then the folding.
        char16_t widest = 0;
        for (qsizetype k = 0; k < n; ++k)
            widest |= in[k];
        if (widest > 0xFF) {
            entries[size_t(i)].length = -1;
            continue;
        }
        char *out = folded.data() + offset;
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t u = in[k];
            out[k] = char(u + (char16_t(u - u'A') < 26 ? 32 : 0));
        }
        offset += n;
    }
    const char *bytes = folded.data();
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        if (a.length < 0 || b.length < 0)
            return lessFoldingAZ(lines.at(a.index), lines.at(b.index));
        const int order = std::memcmp(bytes + a.offset, bytes + b.offset, size_t(qMin(a.length, b.length)));
        return order != 0 ? order < 0 : a.length < b.length;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const Entry &e : entries)
        sorted.append(lines.at(e.index));
    lines = std::move(sorted);
}

} // namespace Text
