#pragma once

#include <QString>

// The vendor's addresses shown by the launcher and the information windows.
namespace Vendor {
inline const QString kWeb = QStringLiteral("https://www.orvella.it");
// The web address as the windows write it.
inline const QString kWebShown = QStringLiteral("www.orvella.it");
inline const QString kSupportEmail = QStringLiteral("assistenza@orvella.it");
} // namespace Vendor
