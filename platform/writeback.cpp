/*
 * Hands a byte range to Linux's sync_file_range and drops the result, so a failed hint goes
 * unreported.
 */
#include "platform/writeback.h"

#if defined(__linux__)
#include <fcntl.h>
#endif

void StartWriteback(int descriptor, std::int64_t offset, std::int64_t length)
{
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
    // A length of 0 would mean "through to the end of the file" to sync_file_range.
    if (descriptor < 0 || offset < 0 || length <= 0)
        return;
    (void)sync_file_range(descriptor, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    (void)descriptor;
    (void)offset;
    (void)length;
#endif
}
