// The main of the benchmarks that need Qt's GUI: the registered benchmarks run inside an application of the
// given kind on the offscreen platform, so that no window is ever shown.

#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>

template <typename Application> int RunBenchmarksOffscreen(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
