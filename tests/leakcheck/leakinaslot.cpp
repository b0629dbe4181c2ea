// Leaks on purpose inside a connected lambda, as a slot of ours might. The sanitizer build runs it expecting
// LeakSanitizer's report under the suppressions of every run: a suppression that names a whole Qt library
// matches every stack that passes through Qt's signals, and would hide it.

#include <QCoreApplication>
#include <QTimer>

#include <cstring>

namespace {

// Several blocks, so that a stale copy of one pointer in a register cannot hide them all.
void LoseBlocks()
{
    for (int size = 40; size < 400; size += 40) {
        char* block = new char[std::size_t(size)];
        std::memset(block, 'x', std::size_t(size));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &app, [&app] {
        LoseBlocks();
        app.quit();
    });
    timer.start(0);
    return app.exec();
}
