// The memory a case takes, as the system counts the process's resident pages: what it holds now, the most
// it has held since the last reset, and the most in the whole life of the process. Each 0 where the system
// does not tell.

#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>

// A line of /proc/self/status in megabytes: "VmRSS:" the resident memory now, "VmHWM:" the most since the
// last ResetPeakMemory.
inline double StatusMB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024.0;
    return 0;
}

// Sets the most resident memory since (VmHWM) back to the present.
inline void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The most resident memory of the process since it started, in megabytes.
inline double ProcessPeakMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// `work` timed (see Seconds), and the most memory it took at once above what the process held before it kept
// in `peakMB` where that is more than `peakMB` holds.
template <typename Work> double SecondsAndPeak(Work&& work, double& peakMB)
{
    const double before = StatusMB("VmRSS:");
    ResetPeakMemory();
    const double seconds = Seconds(work);
    peakMB = std::max(peakMB, StatusMB("VmHWM:") - before);
    return seconds;
}

// The peak of the process and what its runs added to the resident size measured when this was made: made
// before a case's first run, it reports "peak_MB" and "extra_MB" after its last. The peak is the process's
// own, so one case a process (--benchmark_filter) reads it for that case alone.
class ProcessPeak {
public:
    ProcessPeak()
        : before_(StatusMB("VmRSS:"))
    {
    }
    void Report(benchmark::State& state) const
    {
        const double peak = ProcessPeakMB();
        state.counters["peak_MB"] = peak;
        state.counters["extra_MB"] = peak - before_;
    }

private:
    double before_;
};
