#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/dataactions/graphicactionsrules.h"

#include <QWidget>

class DataActionsEditor;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "Graphic actions": on its one tab "Scaling graphics only" the background and its layers and, on request,
// the roofs are scaled to a new pixel size, typed as width, height or a percentage of the map's pixel size and
// kept in the map's proportions. A fixed 540 × 362 window that keeps no place or size.
class WindowGraphicActions : public FloatingWindow<WindowGraphicActions, QWidget, DataActionsEditor> {
    Q_OBJECT
public:
    static WindowGraphicActions& Instance();
    static void SetEnvironment(DataActionsEditor* editor);

    explicit WindowGraphicActions(DataActionsEditor& editor, QWidget* parent = nullptr);

    void ShowMeNow();
    // Shows the map's pixel size; nothing else changes.
    void ActivateAction();
    void CheckScalingFactor();
    // The percentage typed: width and height follow it.
    void ApplyFactor();
    void ActionScale();

    ScalingFields Fields() const;
    QTabWidget* TabPanelActions() const { return tabPanel_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetFields(const ScalingFields& fields);

    DataActionsEditor& editor_;
    QTabWidget* tabPanel_ = nullptr;
    QLabel* actualWidth_ = nullptr;
    QLabel* actualHeight_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* factor_ = nullptr;
    QRadioButton* depth_[2] {};
    QCheckBox* bgm_ = nullptr;
    QCheckBox* shadows_ = nullptr;
    QCheckBox* trunks_ = nullptr;
    QCheckBox* roofs_ = nullptr;
    QCheckBox* bridges_ = nullptr;
    QCheckBox* checkRoofs_ = nullptr;
    QPushButton* scale_ = nullptr;
    QProgressBar* wheel_ = nullptr;
};
