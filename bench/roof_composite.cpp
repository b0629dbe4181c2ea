// The interior composite of a 600 x 400-tile map at scale 5 (24,000 x 16,000 pixels, 16-bit) with 1,000
// roofs of 120 x 80 pixels, each with both pictures: the background copied and every roof's interior picture
// laid over it, as "Interior background picture from BGM and Roof-interiors" does. The floor is a plain
// copy of the background's pixels into fresh memory of its size, and a read of the interior pictures. The peak resident memory of the run is
// reported as a counter (the background, the composite and the one kept from the run before).

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"
#include "bench/support/largestmap.h"
#include "bench/support/peakmemory.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"

#include <QApplication>
#include <QDir>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 24000;
constexpr int kHeight = 16000;
constexpr int kRoofs = 1000;

struct Scene {
    AppSettings settings;
    std::unique_ptr<MenuBar1> menus;
    std::unique_ptr<WindowEditor> editor;

    Scene()
    {
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
        menus = std::make_unique<MenuBar1>();
        editor = std::make_unique<WindowEditor>(settings, *menus, EditorServices {});
        std::unique_ptr<MapClass> map = NewLargestMap();
        QImage background(kWidth, kHeight, QImage::Format_RGB555);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<quint16*>(background.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                row[x] = quint16((x * 7 + y * 3) & 0x7FFF);
        }
        // Roofs on a grid over the whole map, their pictures with a white (see-through) border.
        for (int i = 0; i < kRoofs; ++i) {
            RoofCoordinatesClass roof;
            roof.Left = (i % 40) * 600 + 17;
            roof.Top = (i / 40) * 640 + 23;
            roof.Width = roof.VisibleWidth = 120;
            roof.Height = 80;
            roof.ImageCount = 2;
            for (QImage* picture : { &roof.ExteriorPic, &roof.InteriorPic }) {
                *picture = QImage(120, 80, QImage::Format_RGB32);
                picture->fill(Qt::white);
                for (int y = 4; y < 76; ++y)
                    for (int x = 4; x < 116; ++x)
                        picture->setPixel(x, y, qRgb(i % 256, x * 2, y * 3));
            }
            map->Roof.Append(std::move(roof));
        }
        map->RoofCount = map->Roof.Size();
        editor->state.thisWindowMap = std::move(map);
        editor->state.thisWindowLayer[0] = std::move(background);
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void ReportPeak(benchmark::State& run)
{
    run.counters["peak_MB"] = ProcessPeakMB();
}

// The floor: the background's rows copied into fresh memory of its size, and the roofs' interior pictures
// read once.
double CopyBackgroundReadRoofs(const WindowEditor& editor)
{
    const QImage& background = editor.state.thisWindowLayer[0];
    WarmMemory(std::size_t(background.sizeInBytes()));
    return Seconds([&] {
        QImage copy = FreshPicture(background.width(), background.height(), background.format());
        // The rows lie one after the other in both: one copy.
        std::memcpy(copy.bits(), background.constBits(), std::size_t(background.sizeInBytes()));
        std::uint64_t sum = 0;
        for (const RoofCoordinatesClass* roof = editor.state.thisWindowMap->Roof.First(); roof; roof = roof->Successor)
            sum += SumOfRows(roof->InteriorPic);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(copy.constBits());
    });
}

// The composite worked out plainly, a pixel at a time through QImage::pixel: over the background each roof's
// interior picture where it is not white, in the composite's format. Checked are every pixel of every roof
// and of every 97th row; empty when all hold, else the first that does not.
std::string FirstDifference(const WindowEditor& editor, const QImage& composite)
{
    const QImage& background = editor.state.thisWindowLayer[0];
    if (composite.size() != background.size())
        return "the composite is not of the background's size";
    const auto at = [](int x, int y) { return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
    std::vector<QRect> rects;
    for (const RoofCoordinatesClass* roof = editor.state.thisWindowMap->Roof.First(); roof; roof = roof->Successor) {
        const QImage& picture = roof->InteriorPic;
        const QImage inFormat = picture.convertToFormat(composite.format());
        rects.emplace_back(roof->Left, roof->Top, picture.width(), picture.height());
        for (int v = 0; v < picture.height(); ++v)
            for (int u = 0; u < picture.width(); ++u) {
                const int x = roof->Left + u, y = roof->Top + v;
                const QRgb want = (picture.pixel(u, v) & 0xFFFFFFu) != 0xFFFFFFu ? inFormat.pixel(u, v)
                                                                                : background.pixel(x, y);
                if (composite.pixel(x, y) != want)
                    return at(x, y) + " of a roof is not the roof's interior over the background";
            }
    }
    for (int y = 0; y < composite.height(); y += 97) {
        std::vector<bool> covered(std::size_t(composite.width()), false);
        for (const QRect& rect : rects)
            if (y >= rect.top() && y <= rect.bottom())
                for (int x = rect.left(); x <= rect.right(); ++x)
                    covered[std::size_t(x)] = true;
        for (int x = 0; x < composite.width(); ++x)
            if (!covered[std::size_t(x)] && composite.pixel(x, y) != background.pixel(x, y))
                return at(x, y) + " outside the roofs is not the background's";
    }
    return {};
}

void BM_InteriorComposite(benchmark::State& run)
{
    WindowEditor& editor = *TheScene().editor;
    const auto compose = [&] {
        editor.state.thisWindowInteriorBackPicture = QImage();
        // Both take memory freed just now (see WarmMemory).
        WarmMemory(std::size_t(editor.state.thisWindowLayer[0].sizeInBytes()));
        bool made = false;
        const double seconds = Seconds([&] { made = editor.CreateInteriorBackFromBackgroundAndRoofs(false); });
        if (!made || editor.state.thisWindowInteriorBackPicture.isNull())
            run.SkipWithError("no composite");
        else if (const std::string difference = FirstDifference(editor, editor.state.thisWindowInteriorBackPicture);
                 !difference.empty())
            run.SkipWithError(difference.c_str());
        return seconds;
    };
    BesideFloor(run, compose, [&] { return CopyBackgroundReadRoofs(editor); });
    editor.state.thisWindowInteriorBackPicture = QImage();
    ReportPeak(run);
    run.SetLabel("2x");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("make the interior composite of the roofs", BM_InteriorComposite);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
