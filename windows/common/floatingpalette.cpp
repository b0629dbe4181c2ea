#include "windows/common/floatingpalette.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void FloatingPaletteLink::BeforeShow(QWidget& palette, QWidget* editor)
{
    QWindow* window = palette.windowHandle();
    if (!editor || editor == &palette || !window)
        return;
    editor->winId(); // the editor's own window exists also while it is hidden
    QWindow* owner = editor->windowHandle();
    if (window->transientParent() != owner)
        window->setTransientParent(owner);
    mappedOver_ = editor->isVisible() ? owner : nullptr;
}

void FloatingPaletteLink::Renew(QWidget& palette, QWidget* editor)
{
    if (!editor || !editor->isVisible() || !palette.isVisible() || FloatsOver(editor))
        return;
    const bool quiet = palette.testAttribute(Qt::WA_ShowWithoutActivating);
    palette.setAttribute(Qt::WA_ShowWithoutActivating);
    palette.hide();
    palette.show();
    palette.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

bool FloatingPaletteLink::FloatsOver(const QWidget* editor) const
{
    return editor && mappedOver_ && mappedOver_ == editor->windowHandle();
}

QRect EditorTitleAndMenuBar(const QWidget* editor, int titleBar)
{
    if (!editor)
        return {};
    int menu = 0;
    const auto* window = qobject_cast<const QMainWindow*>(editor);
    if (const QWidget* bar = window ? window->menuWidget() : nullptr; bar && !bar->isHidden())
        // a window not yet shown has not laid its bar out
        menu = bar->isVisible() ? bar->geometry().bottom() + 1 : bar->sizeHint().height();
    const QRect content = editor->geometry();
    const QRect frame = editor->frameGeometry();
    return QRect(QPoint(std::min(frame.left(), content.left()), content.top() - titleBar),
        QPoint(std::max(frame.right(), content.right()), content.top() + menu - 1));
}

QRect KeepPaletteClear(QRect wanted, int titleBar, QRect editorTop, QRect available)
{
    // Of a palette at the screen's side, this much stays on it to be taken with the mouse.
    constexpr int kGrip = 40;
    QRect place = wanted;
    if (available.isValid()) {
        const int highest = available.top() + titleBar;
        place.moveTop(std::clamp(place.top(), highest, std::max(highest, available.bottom() + 1)));
        if (place.right() < available.left() + kGrip - 1)
            place.moveRight(available.left() + kGrip - 1);
        if (place.left() > available.right() - kGrip + 1)
            place.moveLeft(available.right() - kGrip + 1);
    }
    if (editorTop.isValid() && place.adjusted(0, -titleBar, 0, 0).intersects(editorTop))
        place.moveTop(editorTop.bottom() + 1 + titleBar);
    return place;
}

namespace {

// The height of the title bar that the window manager has put above a window's content; 0 while it is
// not known (the window is hidden, or the window manager has not framed it yet).
int KnownTitleBar(const QWidget* window)
{
    if (!window || !window->isVisible())
        return 0;
    return std::max(0, window->geometry().top() - window->frameGeometry().top());
}

QRect AvailableAround(QRect wanted, const QWidget* editor)
{
    QScreen* screen = QGuiApplication::screenAt(wanted.topLeft());
    if (!screen)
        screen = QGuiApplication::screenAt(wanted.center());
    if (!screen && editor)
        screen = editor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QRect PalettePlace(const QWidget& palette, QRect wanted, const QWidget* editor)
{
    // Title bars as the window manager draws them, the palette's own first; as the style draws one while
    // neither is known.
    const int editorTitle = KnownTitleBar(editor);
    int paletteTitle = KnownTitleBar(&palette);
    if (paletteTitle == 0)
        paletteTitle = editorTitle > 0 ? editorTitle
                                       : palette.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &palette);
    return KeepPaletteClear(wanted, paletteTitle,
        EditorTitleAndMenuBar(editor, editorTitle > 0 ? editorTitle : paletteTitle), AvailableAround(wanted, editor));
}
