/*
 * Lets the user set a tolerance per colour channel and shows the resulting range around a
 * reference colour. The constructor only builds the controls; InitMe must follow to supply the
 * reference colour, the stored values and the editor that gets the answer. A slider move updates
 * low_ and high_, and the two outer squares are painted from those. thisJobDone mutes the slider
 * handler while code moves the sliders itself. Each way out reports to the editor, if there is
 * one, before done ends the dialog.
 */
#include "windows/floodfillcolor/windowfloodfillcoloradjust.h"

#include "model/appsettings.h"
#include "windows/common/elidingcombobox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace {

// Channels run from 0 to 255, so this tolerance covers a whole channel whatever the reference
// value.
constexpr int kMaximumTolerance = 255;

// Sizes are set in pixels because the controls have fixed pixel positions, and because FitText
// reads pixelSize, which is -1 for a font sized in points.
QFont PixelFont(int pixels, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Returns the control with its own type, so it can be created, placed and stored in one
// expression.
template <typename Control> Control* Place(Control* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

QLabel* Text(QWidget* window, const char* name, const QString& text, QRect rect, int pixels = 12, bool bold = false)
{
    auto* label = Place(new QLabel(text, window), name, rect.x(), rect.y(), rect.width(), rect.height());
    label->setFont(PixelFont(pixels, bold));
    return label;
}

// A caption wider than its control in the program's font is drawn a little smaller, down to 9 pixels.
void FitText(QWidget* control, const QString& text)
{
    QFont font = control->font();
    // Measures again after each step of one pixel. At 9 pixels the loop ends even if the text is
    // still too wide.
    while (QFontMetrics(font).horizontalAdvance(text) > control->width() && font.pixelSize() > 9)
        font.setPixelSize(font.pixelSize() - 1);
    control->setFont(font);
}

QRgb Clamped(const std::array<int, 3>& components)
{
    // qRgb keeps only the low 8 bits of each component, so without the clamp a lower end of 20 -
    // 50 = -30 would show as 226 instead of 0.
    return qRgb(std::clamp(components[0], 0, 255), std::clamp(components[1], 0, 255), std::clamp(components[2], 0, 255));
}

int Component(QRgb colour, int channel)
{
    // Any channel other than 0 or 1 is taken as blue.
    return channel == 0 ? qRed(colour) : channel == 1 ? qGreen(colour) : qBlue(colour);
}

} // namespace

ColorRectangle::ColorRectangle(QWidget* parent)
    : QWidget(parent)
    , fill_(qRgb(255, 255, 255))
{
}

void ColorRectangle::SetFillColor(QRgb colour)
{
    fill_ = colour;
    // Only schedules a repaint, so several colour changes in a row can end in a single paint.
    update();
}

void ColorRectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(fill_));
    painter.setPen(Qt::black);
    // A one-pixel outline extends one pixel past the rectangle's width and height. Taking 1 off
    // each keeps the right and bottom edges inside the widget: at 40 by 40 the border runs over
    // pixels 0 to 39.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Position in this list is the quality minus 1; InitMe and PushButtonGo_Action convert between the
// two, so the order must not change.
const std::array<const char*, 5>& WindowFloodFillColorAdjust::QualityItems()
{
    static const std::array<const char*, 5> items { "100 pixels of a terrain element to be scanned (slowest)",
        "25 pixels to be scanned", "16 pixels to be scanned", "9 pixels (edges and center) to be scanned",
        "only 4 pixels in the center to be scanned (fastest)" };
    return items;
}

WindowFloodFillColorAdjust::WindowFloodFillColorAdjust(AppSettings& settings, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
{
    // The controls must exist before Event_Open, which shows or hides the undo warning.
    Layout();
    CreateControls();
    Event_Open();
}

void WindowFloodFillColorAdjust::Layout()
{
    setWindowTitle(QStringLiteral("Flood Fill BGM-Color-based"));
    // An ordinary document window; its caller shows it modally.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint);
    setModal(true);
    resize(410, 380);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(214, 255, 162));
    setPalette(background);
    setAutoFillBackground(true);
}

void WindowFloodFillColorAdjust::CreateControls()
{
    static const char* const kChannelNames[] = { "Red:", "Green:", "Blue:" };
    for (int channel = 0; channel < 3; ++channel) {
        // Rows are 26 pixels apart, at 100, 126 and 152; the value texts further down use the same
        // formula to line up with the sliders.
        const int top = 100 + 26 * channel;
        QSlider* slider = Place(new QSlider(Qt::Horizontal, this), "SliderTolerance", 92, top + 4, 255, 16);
        slider->setProperty("Index", channel);
        slider->setRange(0, kMaximumTolerance);
        slider->setSingleStep(1);
        slider->setPageStep(20);
        // Reports values during a drag, so the preview follows the handle.
        slider->setTracking(true);
        sliders_[std::size_t(channel)] = slider;
        // The handler reads stayConnected_, which is created only after this loop. That works
        // because no slider value changes between here and then.
        connect(slider, &QSlider::valueChanged, this, [this, channel] { SliderTolerance_ValueChanged(channel); });
        Text(this, "StaticTextTolerance", QString::fromLatin1(kChannelNames[channel]), QRect(12, top, 60, 20))
            ->setProperty("Index", channel);
    }
    rectangleOld_ = Place(new ColorRectangle(this), "RectangleOldColor", 158, 184, 40, 40);
    rectangleHigh_ = Place(new ColorRectangle(this), "RectangleHigh", 210, 184, 40, 40);
    rectangleLow_ = Place(new ColorRectangle(this), "RectangleLow", 106, 184, 40, 40);
    stayConnected_ = Place(
        new QCheckBox(QStringLiteral("connect the 3 RGB-sliders"), this), "CheckBoxStayConnected", 92, 70, 255, 20);
    stayConnected_->setFont(PixelFont(12));
    stayConnected_->setChecked(true);
    for (int channel = 0; channel < 3; ++channel) {
        values_[std::size_t(channel)]
            = Text(this, "StaticTextTolValue", QStringLiteral("(0)"), QRect(359, 100 + 26 * channel, 40, 20));
        values_[std::size_t(channel)]->setProperty("Index", channel);
    }
    const struct {
        const char* name;
        const char* text;
        int left;
    } captions[] = { { "StaticTextCaptionOld", "(origin)", 158 }, { "StaticTextCaptionHigh", "(higher)", 210 },
        { "StaticTextCaptionLow", "(lower)", 106 } };
    for (const auto& caption : captions)
        Text(this, caption.name, QString::fromLatin1(caption.text), QRect(caption.left, 228, 40, 16), 9)
            ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Text(this, "StaticTextRange", QStringLiteral("Resulting color range:"), QRect(12, 184, 82, 40))->setWordWrap(true);
    Text(this, "StaticTextHeading2", QStringLiteral("Set the color-based flood fill tolerance:"), QRect(12, 15, 385, 20),
        12, true);
    go_ = Place(new QPushButton(QStringLiteral("Flood Fill"), this), "PushButtonGo", 259, 341, 80, 20);
    cancel_ = Place(new QPushButton(QStringLiteral("Cancel"), this), "PushButtonCancel", 164, 341, 80, 20);
    for (QPushButton* button : { go_, cancel_ }) {
        button->setFont(PixelFont(12));
        // Push buttons in a dialog are auto-default by themselves; switching that off keeps Enter
        // in another control from starting or cancelling the fill.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(go_, &QPushButton::clicked, this, &WindowFloodFillColorAdjust::PushButtonGo_Action);
    connect(cancel_, &QPushButton::clicked, this, &WindowFloodFillColorAdjust::PushButtonCancel_Action);
    warningUndo_ = Text(this, "StaticTextWarningUndo", QStringLiteral("Warning: Undo is disabled!"), QRect(12, 341, 140, 36), 9);
    warningUndo_->setWordWrap(true);
    warningUndo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette red = warningUndo_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    warningUndo_->setPalette(red);
    Text(this, "StaticTextSubline", QStringLiteral("(requires loaded BGM graphics)"), QRect(12, 35, 385, 18), 10);
    for (const auto& [name, top] : { std::pair { "Separator1", 290 }, std::pair { "Separator2", 250 } }) {
        auto* line = Place(new QFrame(this), name, 10, top, 390, 4);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }
    obeyProtection_ = Place(new QCheckBox(QStringLiteral("obey overwrite-protection of the terrain elements"), this),
        "CheckBoxObeyProtection", 12, 302, 380, 20);
    obeyProtection_->setFont(PixelFont(12, true));
    QLabel* qualityCaption = Text(this, "StaticText1", QStringLiteral("Set the color-based flood fill scan quality:"),
        QRect(10, 262, 277, 20), 12, true);
    FitText(qualityCaption, qualityCaption->text());
    FitText(obeyProtection_, obeyProtection_->text() + QStringLiteral("MMM")); // room for the box
    quality_ = Place(new ElidingComboBox(this), "PopupMenuQuality", 299, 262, 100, 20);
    quality_->setFont(PixelFont(12));
    for (const char* item : QualityItems())
        quality_->addItem(QString::fromLatin1(item));
    quality_->setCurrentIndex(0);
    // The popup is far narrower than its texts, so the tooltip carries the full one. It is set by
    // hand once because the connection below is made after the first item was chosen.
    quality_->setToolTip(quality_->currentText());
    connect(quality_, &QComboBox::currentIndexChanged, this, [this] { quality_->setToolTip(quality_->currentText()); });

    // Until InitMe runs, the reference colour and all tolerances are 0, so both ends of the range
    // start out black.
    for (int channel = 0; channel < 3; ++channel)
        PreviewChannel(channel, sliders_[std::size_t(channel)]->value());
}

void WindowFloodFillColorAdjust::Event_Open()
{
    thisJobDone = false;
    warningUndo_->setVisible(!settings_.gUndoEnabled);
}

void WindowFloodFillColorAdjust::InitMe(QRgb oldColor, int redTolerance, int greenTolerance, int blueTolerance,
    bool obeyProtection, int quality, FloodFillColorReceiver* editor)
{
    // Must be set before the previews below, which measure the range from it.
    myOldColor = oldColor;
    myCallingWindow = editor;
    rectangleOld_->SetFillColor(myOldColor);
    // Each stored tolerance goes onto its own slider: the connected sliders move together only when the
    // user moves one.
    thisJobDone = true;
    const std::array<int, 3> tolerances { redTolerance, greenTolerance, blueTolerance };
    for (int channel = 0; channel < 3; ++channel)
        sliders_[std::size_t(channel)]->setValue(std::clamp(tolerances[std::size_t(channel)], 0, kMaximumTolerance));
    // The handler was muted during the loop, so ranges and value texts are worked out here from
    // what the sliders really hold after clamping.
    thisJobDone = false;
    for (int channel = 0; channel < 3; ++channel)
        PreviewChannel(channel, sliders_[std::size_t(channel)]->value());
    obeyProtection_->setChecked(obeyProtection);
    // Quality 3, for example, selects index 2, the item with 16 pixels.
    if (quality >= 1 && quality <= 5)
        quality_->setCurrentIndex(quality - 1);
    // Looked up again because the undo setting may have changed since the window was built.
    warningUndo_->setVisible(!settings_.gUndoEnabled);
}

void WindowFloodFillColorAdjust::ShowValueText(int channel, int value)
{
    values_[std::size_t(channel)]->setText(QStringLiteral("(%1)").arg(value));
}

void WindowFloodFillColorAdjust::ShowRangeRectangles()
{
    rectangleLow_->SetFillColor(Clamped(low_));
    rectangleHigh_->SetFillColor(Clamped(high_));
}

void WindowFloodFillColorAdjust::PreviewChannel(int channel, int tolerance)
{
    // With a reference channel of 200, a tolerance of 30 gives 170 and 230. A tolerance of 100
    // gives 100 and 300; the 300 is kept in high_ and only the square shows it as 255. The other
    // two channels keep their values.
    low_[std::size_t(channel)] = Component(myOldColor, channel) - tolerance;
    high_[std::size_t(channel)] = Component(myOldColor, channel) + tolerance;
    ShowRangeRectangles();
    ShowValueText(channel, tolerance);
}

void WindowFloodFillColorAdjust::SliderTolerance_ValueChanged(int channel)
{
    // Set while InitMe or the loop below moves sliders; those callers refresh the display
    // themselves.
    if (thisJobDone)
        return;
    const int tolerance = sliders_[std::size_t(channel)]->value();
    if (!stayConnected_->isChecked()) {
        PreviewChannel(channel, tolerance);
        return;
    }
    // One tolerance applies to all three channels, each measured from its own reference value.
    for (int k = 0; k < 3; ++k) {
        low_[std::size_t(k)] = Component(myOldColor, k) - tolerance;
        high_[std::size_t(k)] = Component(myOldColor, k) + tolerance;
    }
    ShowRangeRectangles();
    ShowValueText(channel, tolerance);
    // Each setValue below re-enters this handler. If red is moved to 40 while green is 10 and blue
    // is 5, the handler is entered twice more and returns at once both times.
    thisJobDone = true;
    for (int k = 0; k < 3; ++k) {
        if (sliders_[std::size_t(k)]->value() != tolerance)
            sliders_[std::size_t(k)]->setValue(tolerance);
        // The muted handler does not update the other value texts, so it is done here.
        ShowValueText(k, tolerance);
    }
    thisJobDone = false;
}

void WindowFloodFillColorAdjust::PushButtonGo_Action()
{
    // Without an editor nothing is handed over or stored, and the window still closes as accepted.
    if (myCallingWindow) {
        const int red = sliders_[0]->value();
        const int green = sliders_[1]->value();
        const int blue = sliders_[2]->value();
        const bool obey = obeyProtection_->isChecked();
        const int quality = quality_->currentIndex() + 1;
        // The editor has its answer before done ends the dialog, so whoever waits for the window
        // to close finds the settings in place.
        myCallingWindow->SetFloodFillCancel(false);
        myCallingWindow->SetFloodFillColorSettings(red, green, blue, obey, quality);
        // The application's settings get the same values as the editor, with the quality as 1 to 5
        // and not as the popup index.
        settings_.gFloodFillColorRedTolerance = red;
        settings_.gFloodFillColorGreenTolerance = green;
        settings_.gFloodFillColorBlueTolerance = blue;
        settings_.gFloodFillColorObeyProtection = obey;
        settings_.gFloodFillColorScanQuality = quality;
    }
    done(QDialog::Accepted);
}

void WindowFloodFillColorAdjust::PushButtonCancel_Action()
{
    if (myCallingWindow)
        myCallingWindow->SetFloodFillCancel(true);
    done(QDialog::Rejected);
}

// QDialog routes Escape here. The cancel action closes through done rather than reject, so it does
// not come back to this method.
void WindowFloodFillColorAdjust::reject()
{
    PushButtonCancel_Action();
}

void WindowFloodFillColorAdjust::closeEvent(QCloseEvent* event)
{
    // The close box is Cancel: the fill does not run with settings the user did not confirm.
    event->accept();
    PushButtonCancel_Action();
}
