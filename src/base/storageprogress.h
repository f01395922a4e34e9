#pragma once

#include <QtGlobal>

// How a long archive action goes, told on the thread that runs it, so that the window can show the busy
// cursor and, when the action lasts, a progress dialog. The storage layer calls it; it never shows
// anything itself.
class StorageProgress
{
public:
    virtual ~StorageProgress() = default;
    // While the action waits for a lock held by another copy of the program: about every 50 ms.
    virtual void waitingForLock() = 0;
    // After each chunk a scan has read: bytes read so far out of the file's size when the scan began.
    virtual void scanned(qint64 done, qint64 total) = 0;
};

namespace StorageProgressSink {
// The listener for archive actions run on the calling thread; nullptr when nobody listens. Not owned.
void set(StorageProgress *progress);
StorageProgress *current();
} // namespace StorageProgressSink
