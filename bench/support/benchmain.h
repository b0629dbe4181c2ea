// The main of the benchmarks that need Qt's GUI: the registered benchmarks run inside an application of the
// given kind on the offscreen platform, so that no window is ever shown, with the program's fonts.

#pragma once

#include "platform/fonts.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

template <typename Application> int RunBenchmarksOffscreen(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    UseProgramFonts(); // the map's texts in the face the program draws them in
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
