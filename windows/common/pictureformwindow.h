#pragma once

#include "windows/common/floatingwindow.h"
#include <QMainWindow>

#include <array>
#include <functional>

class PictureCanvas;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The design's text sizes are those of its platform, where a point is a pixel.
QFont DesignFont(const QFont& base, int size, bool bold = false);
// A one-line edit field of the design at `place`, in its 10-point text.
QLineEdit* NewDesignField(QWidget* parent, const QString& name, QRect place);

// A window that shows one record of the map (a roof, a bridge pair) as a form of edit fields over two picture
// canvases, the map's record left as it is until "Store changes back". What such windows share: the write-back
// button and the changes mark, the frame around the canvas selected for Copy and Paste, and the window's content
// below its menu bar.
class PictureFormWindow : public QMainWindow, public FloatingWindowPlace {
    Q_OBJECT
public:
    // Puts the window where the preferences keep it and brings it to the front.
    void ShowMeNow();
    virtual void InitMe() = 0;
    virtual void TransferWindowSizeToGlobalProperties() = 0;
    // Selects `canvas` for Copy and Paste and frames it; none takes the selection and the frame away.
    void mySetFocusToCanvasMethod(PictureCanvas* canvas);
    // The size of the window's content below its menu bar.
    QSize ContentSize() const;

    // ---- state
    bool thisChangesMade = false;
    PictureCanvas* myHighlightedCanvas = nullptr;
    int myMapType = 2;
    bool myWeAreInTextFieldFillingProcess = false;

    // ---- controls
    QPushButton* PushButtonWriteBack = nullptr;
    QLabel* StaticTextChangesMade = nullptr;
    QFrame* RectangleForFocus = nullptr;

protected:
    explicit PictureFormWindow(QWidget* parent);

    // "Store changes back" at its place of the form, running `clicked`.
    void CreateWriteBackButton(QWidget* content, std::function<void()> clicked);
    // `text`, the mark of changes not stored back, above the write-back button in red; hidden.
    void CreateChangesMadeLabel(QWidget* content, const char* text);
    // The frame around the selected canvas at the canvases' top, hidden. Made before the canvases, so only its
    // border shows around the canvas it frames.
    void CreateFocusFrame(QWidget* content, int canvasTop);
    // The form's two canvases, once made: a click selects one, a picture dropped on one is pasted into it.
    void SetCanvases(PictureCanvas* first, PictureCanvas* second,
        std::function<void(const QImage& picture, PictureCanvas* canvas)> dropped);

    virtual void Event_Activate() = 0;
    virtual int MenuBarHeight() const = 0;
    void SetContentHeight(int height);
    void SetContentWidth(int width);

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::array<PictureCanvas*, 2> canvases_ {};
};
