#pragma once

#include <QDialog>
#include <QRgb>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
struct AppSettings;

// What the colour fill's settings window hands back to the editor that asked for the settings.
class FloodFillColorReceiver {
public:
    virtual ~FloodFillColorReceiver() = default;
    virtual void SetFloodFillCancel(bool cancel) = 0;
    // The confirmed settings: tolerances 0 to 255, scan quality 1 to 5.
    virtual void SetFloodFillColorSettings(
        int redTolerance, int greenTolerance, int blueTolerance, bool obeyProtection, int scanQuality)
        = 0;
};

// A filled square with a one-pixel black border: the reference colour and the two ends of the range.
class ColorRectangle : public QWidget {
    Q_OBJECT
public:
    explicit ColorRectangle(QWidget* parent = nullptr);
    QRgb FillColor() const { return fill_; }
    void SetFillColor(QRgb colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb fill_;
};

// The settings window of the colour-based terrain fill, "Flood Fill BGM-Color-based", shown modally before
// each colour fill: a tolerance per channel on three sliders that "connect the 3 RGB-sliders" moves
// together, the colours at both ends of the accepted range around the clicked element's colour, the scan
// quality and whether protected terrain stops the fill. "Flood Fill" hands the settings to the editor and
// the application's settings; "Cancel", Escape and the close box tell the editor not to fill.
class WindowFloodFillColorAdjust : public QDialog {
    Q_OBJECT
public:
    explicit WindowFloodFillColorAdjust(AppSettings& settings, QWidget* parent = nullptr);

    // Fills the window for one use: the reference colour, the three stored tolerances (each on its own
    // slider, whatever the connect box says), the protection switch, the scan quality (1 to 5; any other
    // value keeps the popup's choice) and the editor that receives the settings.
    void InitMe(QRgb oldColor, int redTolerance, int greenTolerance, int blueTolerance, bool obeyProtection,
        int quality, FloodFillColorReceiver* editor);

    // The preview of channel `channel` (0 red, 1 green, 2 blue) for the lower and upper end of the range:
    // the reference channel minus and plus the tolerance, before it is clamped to 0 to 255 for display.
    int LowComponent(int channel) const { return low_[std::size_t(channel)]; }
    int HighComponent(int channel) const { return high_[std::size_t(channel)]; }

    // The controls, by their names in the window.
    QSlider* SliderTolerance(int channel) const { return sliders_[std::size_t(channel)]; }
    QLabel* StaticTextTolValue(int channel) const { return values_[std::size_t(channel)]; }
    ColorRectangle* RectangleOldColor() const { return rectangleOld_; }
    ColorRectangle* RectangleLow() const { return rectangleLow_; }
    ColorRectangle* RectangleHigh() const { return rectangleHigh_; }
    QCheckBox* CheckBoxStayConnected() const { return stayConnected_; }
    QCheckBox* CheckBoxObeyProtection() const { return obeyProtection_; }
    QComboBox* PopupMenuQuality() const { return quality_; }
    QPushButton* PushButtonGo() const { return go_; }
    QPushButton* PushButtonCancel() const { return cancel_; }
    QLabel* StaticTextWarningUndo() const { return warningUndo_; }

    // The items of the quality popup, quality 1 first.
    static const std::array<const char*, 5>& QualityItems();

    void reject() override; // Escape: as Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void Event_Open();
    void SliderTolerance_ValueChanged(int channel);
    void PushButtonGo_Action();
    void PushButtonCancel_Action();
    void ShowValueText(int channel, int value);
    void PreviewChannel(int channel, int tolerance);
    void ShowRangeRectangles();

    AppSettings& settings_;
    QRgb myOldColor = 0;
    bool thisJobDone = false;
    FloodFillColorReceiver* myCallingWindow = nullptr;
    std::array<int, 3> low_ {};
    std::array<int, 3> high_ {};

    std::array<QSlider*, 3> sliders_ {};
    std::array<QLabel*, 3> values_ {};
    ColorRectangle* rectangleOld_ = nullptr;
    ColorRectangle* rectangleLow_ = nullptr;
    ColorRectangle* rectangleHigh_ = nullptr;
    QCheckBox* stayConnected_ = nullptr;
    QCheckBox* obeyProtection_ = nullptr;
    QComboBox* quality_ = nullptr;
    QPushButton* go_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* warningUndo_ = nullptr;
};
