/*
 * Ends the program or prints a notice when something is used before its installation, as an atomic
 * flag decides at each call.
 */
#include "platform/missingwiring.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {

#ifdef QT_NO_DEBUG
std::atomic<bool> gFatal { false };
#else
std::atomic<bool> gFatal { true };
#endif

} // namespace

void SetMissingWiringFatal(bool fatal) { gFatal = fatal; }

bool MissingWiringIsFatal() { return gFatal; }

void ReportMissingWiring(const char* what)
{
    if (gFatal)
        qFatal("Not installed by the application before its use: %s", what);
    static std::mutex reportedLock;
    static std::set<std::string> reported;
    // Guards the set and the printing; texts are compared by content, not by pointer.
    const std::lock_guard lock(reportedLock);
    if (reported.insert(what).second)
        std::fprintf(stderr, "Not installed by the application before its use: %s\n", what);
}
