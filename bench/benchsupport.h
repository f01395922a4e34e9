#pragma once

// What every timing program shares: the best of several runs, and the plain read of a file that the
// archive work is measured against.

#include "storage/recordarchive.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Bench {

// Sum of the bytes as 64-bit words, 16 bytes a step where SSE2 is available.
inline quint64 checksum(const void *data, qsizetype size)
{
    const auto *bytes = static_cast<const char *>(data);
    qsizetype i = 0;
    quint64 sum = 0;
#if defined(__SSE2__)
    __m128i a = _mm_setzero_si128();
    __m128i b = _mm_setzero_si128();
    for (; i + 32 <= size; i += 32) {
        a = _mm_add_epi64(a, _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i)));
        b = _mm_add_epi64(b, _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i + 16)));
    }
    alignas(16) quint64 lanes[2];
    _mm_store_si128(reinterpret_cast<__m128i *>(lanes), _mm_add_epi64(a, b));
    sum = lanes[0] + lanes[1];
#endif
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        sum += word;
    }
    for (; i < size; ++i)
        sum += uchar(bytes[i]);
    return sum;
}

// Reads the whole file in the scan's chunk size; with `sum` every byte is added up, otherwise the bytes
// are barely touched. Adds to `sink` so the work cannot be dropped.
inline bool plainRead(const QString &path, bool sum, qint64 &sink)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray buffer(RecordArchive::ScanChunkBytes, Qt::Uninitialized);
    quint64 total = 0;
    for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
        total += sum ? checksum(buffer.constData(), n) : quint64(n + buffer[0]);
    sink += qint64(total);
    return true;
}

// Best wall time of `runs` calls, in seconds.
inline double best(int runs, const std::function<bool()> &work)
{
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!work()) {
            std::fprintf(stderr, "run failed\n");
            return 0;
        }
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e9);
    }
    return fastest;
}

} // namespace Bench
