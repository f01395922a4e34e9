#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Text rules shared by the whole program: trimming drops every character with code 32 or less at both
// ends, and case changes touch only the letters a-z / A-Z (accented letters keep their case).
namespace Text {

QString trimmed(const QString &text);
QStringView trimmedView(QStringView text);
QString upperAZ(const QString &text);
QString lowerAZ(const QString &text);
// The fixed-width columns of the list lines: the trimmed text padded with blanks or cut to `width`.
QString padCut(const QString &text, int width);
// Orders texts as the sorted lists do: by their characters, with only A-Z folded to a-z.
bool lessFoldingAZ(const QString &a, const QString &b);
// Sorts in that order, stable, quickly also for lists of many thousand lines.
void sortFoldingAZ(QStringList &lines);
// The same order for views of texts: the positions of the lines in sorted order.
std::vector<qsizetype> orderFoldingAZ(const std::vector<QStringView> &lines);

} // namespace Text
