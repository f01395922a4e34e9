// Writes the password file of a new installation: section "Accesso", key "Valore" holding the scrambled
// initial password in capitals. An existing file is left alone, so a changed password is kept.
#include "base/environment.h"
#include "rules/password.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: orvella_initpassword <password file>\n";
        return 2;
    }
    const QString file = args.at(1);
    if (QFileInfo::exists(file))
        return 0;
    if (!Password::write(file, Password::kInitial)) {
        QTextStream(stderr) << "cannot write " << file << "\n";
        return 1;
    }
    return 0;
}
