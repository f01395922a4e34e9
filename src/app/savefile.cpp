#include "app/savefile.h"

#include <QSaveFile>

bool saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so a short write (disk full, file-size limit) shows in write()'s result: a buffered
    // QSaveFile can lose the error at flush time and still commit a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size())
        return false; // QSaveFile drops the temporary file
    return file.commit();
}
