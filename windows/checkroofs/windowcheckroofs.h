#pragma once

#include "windows/common/floatingwindow.h"
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class MapClass;
class QLabel;
class QPushButton;

// What the roof check window needs of the editor window that holds the map it reports. The editor side
// implements it; tests fake it.
class RoofCheckHost {
public:
    virtual ~RoofCheckHost() = default;
    // The editor's open map, or null.
    virtual MapClass* Map() const = 0;
    // The editor's change code 7: the roofs changed.
    virtual void MarkRoofsChanged() = 0;
    // Roofs were taken out of the map's list: whatever pointed at them lets go, and the map view follows.
    virtual void RoofsDeleted() = 0;
    // The roof inspector, opened on the editor's highlighted roof.
    virtual void ShowRoofInformations() = 0;
    // Binds a command of the menu bar to this window while it is in front; may be left undone.
    virtual void BindMenuItem(QWidget* window, const QString& name, std::function<bool()> handler)
    {
        (void)window;
        (void)name;
        (void)handler;
    }
};

// "Check Roof entries for logical integrity": reports the result of the roof integrity check of the
// editor's map in two message lines beside a warning or check-mark picture, and offers the repairs that fit:
// clear the roofs outside the map, compensate the Vozar2-error, open the roof inspector, check again. It is
// modal for the user but shown without blocking its caller, and really closes: the next use builds it anew.
//
// The controls bear the names they have in the design; the two message lines form the control array
// `StaticTextError` (index in the property "index"), line 0 at the top between the pictures, line 1 below.
class WindowCheckRoofs : public FloatingWindow<WindowCheckRoofs, QWidget> {
    Q_OBJECT
public:
    // The one window, made and shown on first use.
    static WindowCheckRoofs& Instance();

    explicit WindowCheckRoofs(QWidget* parent = nullptr);
    ~WindowCheckRoofs() override;

    // Binds the window to the editor and its map and shows the counters of the caller's check; without an
    // editor the window closes.
    void ShowMe(RoofCheckHost* editor);
    // Fills the report and sets buttons, caption and picture from the map's counters.
    void AdjustGUItoErrorsFound();
    // The two report lines for roof count R, Vozar2-error count G, vertex count V and outside count O.
    static QString ErrorTextRoofIntegrityCheck1(int roofs, int vozar2, int vertices, int outside);
    static QString ErrorTextRoofIntegrityCheck2(int roofs, int vozar2, int vertices, int outside);
    // Line 1, or line 1, two carriage returns and line 2, on the clipboard as text.
    void EditCopyAction();
    // The report as the clipboard gets it.
    QString ReportText() const;

    void PushButtonCancel_Action();
    void PushButtonDeleteOutsideRoofs_Action();
    void PushButtonReCheck_Action();
    void PushButtonCompensateVozar2Error_Action();
    void PushButtonShowRoofInformations_Action();
    bool _MenuFileClose_Action();
    bool _EditCopy_Action();

    MapClass* thisWindowMap() const;
    RoofCheckHost* thisHomeWindow() const { return home_; }

    QPushButton* PushButtonCancel() const { return cancel_; }
    QPushButton* PushButtonDeleteOutsideRoofs() const { return deleteOutside_; }
    QPushButton* PushButtonReCheck() const { return reCheck_; }
    QPushButton* PushButtonCompensateVozar2Error() const { return compensate_; }
    QPushButton* PushButtonShowRoofInformations() const { return showInformations_; }
    QLabel* StaticTextError(int index) const { return errors_[std::size_t(index)]; }
    QLabel* CanvasIcon() const { return icon_; }
    QLabel* CanvasWarning() const { return warning_; }
    // The texts of the two lines as the report holds them (line 2 with its carriage return).
    QString ReportLine(int index) const { return lines_[std::size_t(index)]; }

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void SetLine(int index, const QString& text);

    RoofCheckHost* home_ = nullptr;
    std::array<QString, 2> lines_;
    QPushButton* cancel_ = nullptr;
    QPushButton* deleteOutside_ = nullptr;
    QPushButton* reCheck_ = nullptr;
    QPushButton* compensate_ = nullptr;
    QPushButton* showInformations_ = nullptr;
    std::array<QLabel*, 2> errors_ {};
    QLabel* icon_ = nullptr;
    QLabel* warning_ = nullptr;
};
