#pragma once

#include <QPointer>
#include <QRect>

class QWidget;
class QWindow;

// The floating palettes (the tools, the terrain elements table and the layers) are tool windows of the editor
// window: the window manager keeps them above the editor however it is clicked, maximised or raised, as a Mac
// keeps floating windows above the document windows of their program.
//
// X11 window managers take the link from the palette's window when it is mapped, and only to an editor window
// that is on screen by then; a palette mapped before its editor, or left over from an editor window that
// closed, is mapped again once the editor is on screen.
class FloatingPaletteLink {
public:
    // From the palette's show event, before the palette is mapped: it becomes a tool window of `editor`.
    void BeforeShow(QWidget& palette, QWidget* editor);
    // A shown palette that is not yet known as a tool window of the shown `editor` is mapped over it again,
    // at its place and without taking the focus.
    void Renew(QWidget& palette, QWidget* editor);
    // Whether the palette was mapped as a tool window of `editor` while that was on screen.
    bool FloatsOver(const QWidget* editor) const;

private:
    QPointer<QWindow> mappedOver_;
};

// The strip along the top of the window `editor` on screen that its title bar (with the window's buttons),
// `titleBar` pixels high, and its menu bar take; empty without an editor.
QRect EditorTitleAndMenuBar(const QWidget* editor, int titleBar);

// Where a floating palette whose content is to go to `wanted` is placed, its title bar `titleBar` pixels high
// above the content: the title bar on the screen's `available` area, no higher than its top and the palette
// at least partly inside it; then below `editorTop`, the editor's title and menu bars, when the palette,
// title bar included, would cover them. A Mac keeps its windows below its menu bar in the same way.
QRect KeepPaletteClear(QRect wanted, int titleBar, QRect editorTop, QRect available);

// KeepPaletteClear for `palette` beside `editor` (which may be none): the available area of the screen the
// place lies on, the title bars as the window manager draws them, and the editor's title and menu bars.
QRect PalettePlace(const QWidget& palette, QRect wanted, const QWidget* editor);
