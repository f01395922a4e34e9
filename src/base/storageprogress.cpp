/*
 * Holds one listener pointer per thread: current() returns what set() last stored on that same
 * thread, and nullptr until then.
 */
#include "base/storageprogress.h"

namespace StorageProgressSink {

namespace {
thread_local StorageProgress *t_progress = nullptr;
}

void set(StorageProgress *progress)
{
    t_progress = progress;
}

StorageProgress *current()
{
    return t_progress;
}

} // namespace StorageProgressSink
