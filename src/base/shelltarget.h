#pragma once

#include <QString>
#include <QUrl>

// Turns what the program hands to the desktop (a file path, possibly wrapped in double quotes, a
// "mailto:" link with subject and body, or a web address) into a correct URL.
QUrl shellTargetUrl(const QString &target);
