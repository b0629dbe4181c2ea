/*
 * Connects the painter to an editor window: the application's lists sit in one shared object, and
 * each window owns a painter. A refresh gathers both into an input, composes the screen image in
 * the window's state, then schedules a repaint that copies it.
 */
#include "editor/paint/canvaspaint_editor.h"

#include "editor/canvas/canvas1.h"
#include "editor/paint/drawcutout.h"
#include "editor/windoweditor.h"

#include <QGuiApplication>
#include <QObject>
#include <QPainter>

namespace {

CanvasPaintSources& Sources()
{
    static CanvasPaintSources sources;
    return sources;
}

// Keeps the painter (its converted pictures and patterns) alive as long as its window.
class EditorPainterHolder : public QObject {
public:
    explicit EditorPainterHolder(QObject* parent)
        : QObject(parent)
    {
        // EditorCanvasPaint finds the holder again by this name, so both strings must match.
        setObjectName(QStringLiteral("CanvasPaint"));
    }
    CanvasPaint painter;
};

} // namespace

void SetCanvasPaintSources(CanvasPaintSources sources)
{
    Sources() = std::move(sources);
}

const CanvasPaintSources& ApplicationCanvasPaintSources()
{
    return Sources();
}

CanvasPaint& EditorCanvasPaint(WindowEditor& editor)
{
    auto* holder = editor.findChild<EditorPainterHolder*>(QStringLiteral("CanvasPaint"), Qt::FindDirectChildrenOnly);
    if (!holder)
        holder = new EditorPainterHolder(&editor);
    return holder->painter;
}

CanvasPaint::Input EditorCanvasPaintInput(WindowEditor& editor)
{
    const Canvas1* canvas = editor.Canvas();
    // State and settings are held by reference, so the input must not outlive the editor; the
    // lists are copied.
    return CanvasPaint::Input { editor.state, editor.Settings(), Sources(), canvas ? canvas->size() : QSize(),
        QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier) };
}

void RefreshCanvasScreenImage(WindowEditor& editor)
{
    Canvas1* canvas = editor.Canvas();
    if (!canvas)
        return;
    // Installed once; capturing the state rather than the image lets later paint events see a
    // picture Compose has replaced after a resize.
    if (!canvas->paintHandler) {
        WindowEditorState* state = &editor.state;
        canvas->paintHandler
            = [state](QPainter& painter, const QRect&) { painter.drawImage(QPoint(0, 0), state->thisCanvas1Contents); };
    }
    // Comes before Compose, whose last drawing step is the cut-out.
    PrepareCutOutPolygonPicture(
        editor.state, editor.Settings(), QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    EditorCanvasPaint(editor).Compose(
        editor.state.thisCanvas1Contents, canvas->width(), canvas->height(), EditorCanvasPaintInput(editor));
    // A line shown over the last picture belongs to it, not to the new one.
    canvas->ClearPointerLine();
    canvas->update();
}
