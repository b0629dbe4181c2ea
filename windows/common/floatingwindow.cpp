/*
 * Ties floating windows to the editor window and decides when their geometry is stored.
 * MakeFloatingWindow gives a window a keeper object, which links it to its parent's window or the
 * owner at each show; FloatShownWindowsOverTheEditor later renews links through the same keepers.
 * The owner is asked for through a stored function at each use, so a replaced editor is picked up.
 * FloatingWindowPlace filters out geometry changes the window made itself before handing out a
 * settings entry.
 */
#include "windows/common/floatingwindow.h"

#include "model/appsettings.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

std::function<QWidget*()>& Owner()
{
    static std::function<QWidget*()> owner;
    return owner;
}

// Rides on a floating window and links it to the owner before every show, before the window is mapped.
class FloatingWindowKeeper : public QObject {
public:
    explicit FloatingWindowKeeper(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        // KeeperOf finds the keeper by this name. The class has no Q_OBJECT, so its type alone
        // would not tell it from other QObject children.
        setObjectName(QStringLiteral("FloatingWindowKeeper"));
        window.installEventFilter(this);
    }

    FloatingPaletteLink link;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // a window over another of ours (the interface texts over the preferences) stays over that one
        if (watched == &window_ && event->type() == QEvent::Show)
            link.BeforeShow(window_, window_.parentWidget() ? window_.parentWidget()->window() : FloatingWindowsOwner());
        // Some window managers offer a maximise button whatever the window asks for: a floating window
        // maximised by it, covering the editor, goes back to its own size at once.
        if (watched == &window_ && event->type() == QEvent::WindowStateChange
            && (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            QTimer::singleShot(0, &window_, [window = &window_] {
                // Runs from the event loop, after the state change has been handled; with the
                // window as context, the call is dropped if the window is destroyed first.
                window->setWindowState(window->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            });
        return false;
    }

private:
    QWidget& window_;
};

FloatingWindowKeeper* KeeperOf(const QWidget& window)
{
    return window.findChild<FloatingWindowKeeper*>(QStringLiteral("FloatingWindowKeeper"), Qt::FindDirectChildrenOnly);
}

} // namespace

void SetFloatingWindowsOwner(std::function<QWidget*()> owner)
{
    Owner() = std::move(owner);
}

QWidget* FloatingWindowsOwner()
{
    return Owner() ? Owner()() : nullptr;
}

void MakeFloatingWindow(QWidget& window)
{
    // setWindowFlags replaces the whole set of flags, so the hint has to be read beforehand.
    const Qt::WindowFlags kept = window.windowFlags() & Qt::WindowStaysOnTopHint;
    window.setWindowFlags(kFloatingWindowFlags | kept);
    // A repeated call adds no second filter. The keeper is a child of the window and is deleted
    // with it.
    if (!KeeperOf(window))
        new FloatingWindowKeeper(window);
}

const FloatingPaletteLink* FloatingLinkOf(const QWidget& window)
{
    const FloatingWindowKeeper* keeper = KeeperOf(window);
    return keeper ? &keeper->link : nullptr;
}

void FloatShownWindowsOverTheEditor()
{
    QWidget* owner = FloatingWindowsOwner();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (FloatingWindowKeeper* keeper = KeeperOf(*window))
            keeper->link.Renew(*window, owner);
}

AppSettings& StandInSettings()
{
    static AppSettings defaults;
    return defaults;
}

void FloatingWindowPlace::ApplyPlace(QWidget& window, const QRect& geometry, LateReport late)
{
    thisWeAreResizingMoving = true;
    window.setGeometry(geometry);
    // The geometry is read back because the window's size limits may have changed what was asked
    // for.
    if (late == LateReport::Ignored)
        applied_.Begin(window.geometry());
    thisWeAreResizingMoving = false;
}

WindowCoordinatesClass* FloatingWindowPlace::EntryToKeep(AppSettings& settings, int windowNumber, const QWidget& window)
{
    // IsApplied comes last on purpose: it forgets the applied geometry at the first different one,
    // and must not do so during loading or self-placing.
    if (settings.gWeAreLoadingOnStart || thisWeAreResizingMoving || applied_.IsApplied(window.geometry()))
        return nullptr;
    return &settings.gCoordsWindows[std::size_t(windowNumber)];
}

WindowCoordinatesClass* FloatingWindowPlace::KeepGoodPlace(
    AppSettings& settings, int windowNumber, const QWidget& window)
{
    WindowCoordinatesClass* entry = EntryToKeep(settings, windowNumber, window);
    if (!entry)
        return nullptr;
    // Each coordinate is judged alone: at top 30 and left 50, Top keeps its old value and Left
    // becomes 50.
    const QRect frame = window.geometry();
    if (frame.top() > 36)
        entry->Top = frame.top();
    if (frame.left() > 0)
        entry->Left = frame.left();
    return entry;
}

WindowCoordinatesClass* FloatingWindowPlace::KeepPlace(
    AppSettings& settings, int windowNumber, const QWidget& window, const QRect& stored)
{
    WindowCoordinatesClass* entry = EntryToKeep(settings, windowNumber, window);
    if (!entry)
        return nullptr;
    entry->Top = stored.top();
    entry->Left = stored.left();
    entry->Width = stored.width();
    entry->Height = stored.height();
    return entry;
}
