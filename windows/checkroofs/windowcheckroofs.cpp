/*
 * Turns the roof error counters kept in the map into two lines of text, a picture and a choice of
 * buttons. ShowMe ties the window to a host, then AdjustGUItoErrorsFound reads the counters;
 * neither runs the check, so the caller must have run it before. Only PushButtonReCheck_Action
 * counts anew. The repairs work on the host's map and tell the host what changed, but the text
 * stays as it was until the next recheck. SetLine keeps two forms of each line: the raw text in
 * lines_ for the clipboard and a display form in the label.
 */
#include "windows/checkroofs/windowcheckroofs.h"

#include "model/mapclass.h"
#include "resources/pictures.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace {

const char* const kIndex = "index";
// The size SetLine starts from for each text before it tries smaller ones.
constexpr int kLineFontPoints = 12;

QString Number(int value)
{
    return QString::number(value);
}

} // namespace

WindowCheckRoofs& WindowCheckRoofs::Instance()
{
    // shown from the first, as the check's report
    const bool made = Exists();
    // Exists() is asked before Built(), since afterwards the window is there in either case. Only
    // the call that makes the window shows it; a later call hands it out as it is.
    WindowCheckRoofs& window = Built([] { return new WindowCheckRoofs(); });
    if (!made)
        window.show();
    return window;
}

WindowCheckRoofs::WindowCheckRoofs(QWidget* parent)
    : FloatingWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WindowCheckRoofs"));
    Layout();
    CreateControls();
    AddMenuHandlers();
}

WindowCheckRoofs::~WindowCheckRoofs() = default;

void WindowCheckRoofs::Layout()
{
    setWindowTitle(QStringLiteral("Check Roof entries for logical integrity"));
    // A movable modal dialog: the user answers it first, yet whoever shows it goes on at once.
    setWindowModality(Qt::ApplicationModal);
    resize(573, 300);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void WindowCheckRoofs::CreateControls()
{
    auto button = [this](const char* name, const QString& caption, int left, int top, int width, bool visible) {
        auto* control = new QPushButton(caption, this);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(left, top, width, 20);
        control->setAutoDefault(false);
        control->setDefault(false);
        control->setVisible(visible);
        return control;
    };
    auto line = [this](int index, const QString& text, int left, int top, int width, int height) {
        auto* control = new QLabel(text, this);
        control->setObjectName(QStringLiteral("StaticTextError"));
        control->setProperty(kIndex, index);
        control->setGeometry(left, top, width, height);
        control->setWordWrap(true);
        control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont font = control->font();
        font.setPointSize(kLineFontPoints);
        control->setFont(font);
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        control->setPalette(palette);
        errors_[std::size_t(index)] = control;
        return control;
    };
    auto canvas = [this](const char* name, const QImage& backdrop, int left, int top) {
        auto* control = new QLabel(this);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(left, top, 64, 64);
        control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control->setFocusPolicy(Qt::NoFocus);
        control->setPixmap(QPixmap::fromImage(backdrop));
        return control;
    };

    // In the design's order of creation: member 1 of the message lines before member 0.
    cancel_ = button("PushButtonCancel", QStringLiteral("Cancel"), 473, 260, 80, true);
    line(1, QString(), 20, 101, 316, 187);
    // This button and the two other repair buttons start hidden; AdjustGUItoErrorsFound shows them
    // when the counters call for them.
    deleteOutside_ = button("PushButtonDeleteOutsideRoofs", QStringLiteral("Clear roofs outside map"), 348, 120, 205, false);
    reCheck_ = button("PushButtonReCheck", QStringLiteral("Recheck"), 348, 260, 80, true);
    compensate_ = button("PushButtonCompensateVozar2Error", QStringLiteral("Compensate Vozar2-error"), 348, 85, 205, false);
    showInformations_ = button("PushButtonShowRoofInformations", QStringLiteral("Show \"Roof informations\""), 348, 155, 205, false);
    icon_ = canvas("CanvasIcon", Pictures::imageIconSmall(), 12, 14);
    line(0, QStringLiteral("No errors found"), 88, 14, 248, 80);
    // The line helper fills only the label. Without this, ReportText would give an empty report
    // before the first call of SetLine.
    lines_[0] = QStringLiteral("No errors found");
    warning_ = canvas("CanvasWarning", Pictures::imageWarningPict(), 418, 14);

    connect(cancel_, &QPushButton::clicked, this, [this] { PushButtonCancel_Action(); });
    connect(deleteOutside_, &QPushButton::clicked, this, [this] { PushButtonDeleteOutsideRoofs_Action(); });
    connect(reCheck_, &QPushButton::clicked, this, [this] { PushButtonReCheck_Action(); });
    connect(compensate_, &QPushButton::clicked, this, [this] { PushButtonCompensateVozar2Error_Action(); });
    connect(showInformations_, &QPushButton::clicked, this, [this] { PushButtonShowRoofInformations_Action(); });
}

// These shortcuts do not depend on the host: they work even where its BindMenuItem does nothing.
// Both ways lead to the same two handlers.
void WindowCheckRoofs::AddMenuHandlers()
{
    // The menu bar's File > Close and Edit > Copy, by their keys while this window is in front.
    auto* close = new QShortcut(QKeySequence(QKeySequence::Close), this);
    connect(close, &QShortcut::activated, this, [this] { _MenuFileClose_Action(); });
    auto* copy = new QShortcut(QKeySequence(QKeySequence::Copy), this);
    connect(copy, &QShortcut::activated, this, [this] { _EditCopy_Action(); });
}

MapClass* WindowCheckRoofs::thisWindowMap() const
{
    // Null without a host as well as without an open map. A map that is not null therefore also
    // proves that home_ is set, which the button handlers rely on.
    return home_ ? home_->Map() : nullptr;
}

void WindowCheckRoofs::ShowMe(RoofCheckHost* editor)
{
    // A plain pointer that this window does not own: the host has to stay alive for as long as the
    // window may use it.
    home_ = editor;
    // Without a map the host is dropped too, so that no handler works on it after the window has
    // closed.
    if (!editor || !editor->Map()) {
        home_ = nullptr;
        close();
        return;
    }
    const QString path = editor->Map()->MapRoofFileName;
    // Only the file name goes into the title: "maps/town" gives "town". Without a slash
    // lastIndexOf answers -1, so mid(0) keeps the whole text.
    setWindowTitle(QStringLiteral("Check Roof entries for logical integrity: ") + path.mid(path.lastIndexOf(u'/') + 1));
    editor->BindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
    editor->BindMenuItem(this, QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    QApplication::beep();
    AdjustGUItoErrorsFound();
}

void WindowCheckRoofs::SetLine(int index, const QString& text)
{
    lines_[std::size_t(index)] = text;
    QLabel* label = errors_[std::size_t(index)];
    // The carriage return of line 2 shows as a line break; the report keeps the byte.
    QString shown = text;
    shown.replace(u'\r', u'\n');
    label->setText(shown);
    // A long report is set smaller rather than cut off at the bottom of its line.
    QFont font = label->font();
    font.setPointSize(kLineFontPoints);
    // Tries 12, 11, 10, 9 and 8 points and stops at the first size that fits. If 8 points is still
    // too high, the loop ends with 8 set, and the text stays at that size.
    for (int points = kLineFontPoints; points >= 8; --points) {
        font.setPointSize(points);
        // The rectangle has the label's width but a height that sets no limit, so the measured
        // height is that of the wrapped text.
        const QRect needed = QFontMetrics(font).boundingRect(
            QRect(0, 0, label->width(), 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown);
        if (needed.height() <= label->height())
            break;
    }
    label->setFont(font);
}

void WindowCheckRoofs::AdjustGUItoErrorsFound()
{
    MapClass* map = thisWindowMap();
    if (!map)
        return;
    const int roofs = map->RoofCount;
    const int vozar2 = map->ErrorsFoundVozar2;
    const int vertices = map->ErrorsFoundVertexOutside;
    const int outside = map->ErrorsFoundRoofOutside;
    SetLine(0, ErrorTextRoofIntegrityCheck1(roofs, vozar2, vertices, outside));
    SetLine(1, ErrorTextRoofIntegrityCheck2(roofs, vozar2, vertices, outside));
    // A repair disables its own button once it is done. Enabling them all here lets a recheck
    // offer a repair again if its error is still counted.
    deleteOutside_->setEnabled(true);
    compensate_->setEnabled(true);
    showInformations_->setEnabled(true);
    deleteOutside_->setVisible(roofs >= 1 && outside > 0);
    compensate_->setVisible(roofs >= 1 && vozar2 > 0);
    showInformations_->setVisible(map->CheckForAnyRoofError());
    const bool errors = map->CheckForAnyRoofError();
    // This also takes back the "Done" that a repair left on the button.
    cancel_->setText(errors ? QStringLiteral("Cancel") : QStringLiteral("OK"));
    warning_->setPixmap(QPixmap::fromImage(errors ? Pictures::imageWarningPict() : Pictures::imageCheckmarkPict()));
}

QString WindowCheckRoofs::ErrorTextRoofIntegrityCheck1(int roofs, int vozar2, int vertices, int outside)
{
    QString text;
    // The first matching case wins. With 10 roofs, Vozar2 and vertex counts of 10 and 10 give "all
    // of the 10", 4 and 4 give "4 (out of 10) have", and 4 and 6 give only "might have", because
    // the two counts disagree. Counts of 0 and 3 report the vertices alone.
    if (roofs <= 0)
        text = QStringLiteral("Roof file checked: no roof entries found!");
    else if (vozar2 > 0 && vozar2 == vertices && roofs == vozar2)
        text = QStringLiteral("Roof file checked: all of the ") + Number(roofs)
            + QStringLiteral(" roofs have the Vozar2-error in their definition.");
    else if (vozar2 > 0 && vozar2 == vertices)
        text = QStringLiteral("Roof file checked: ") + Number(vozar2) + QStringLiteral(" roofs (out of ") + Number(roofs)
            + QStringLiteral(") have the Vozar2-error in their definition.");
    else if (vozar2 > 0)
        text = QStringLiteral("Roof file checked: ") + Number(vozar2) + QStringLiteral(" roofs (out of ") + Number(roofs)
            + QStringLiteral(") might have the Vozar2-error in their definition.");
    else if (vertices > 0)
        text = QStringLiteral("Roof file checked: ") + Number(vertices) + QStringLiteral(" roofs (out of ")
            + Number(roofs) + QStringLiteral(") have one or more vertices defined outside the graphical rectangle.");
    // The outside count stands here only when nothing else was found, as with 10 roofs and counts
    // 0, 0 and 2. In the other cases ErrorTextRoofIntegrityCheck2 adds it to its own text, so it
    // is told exactly once.
    if (outside > 0 && text.isEmpty())
        text = QStringLiteral("Roof file checked: ") + Number(outside)
            + QStringLiteral(" roofs with all of their coordinates (rectangle and vertices) laying outside of the map.");
    // Reached only with at least one roof and no error counted.
    if (text.isEmpty())
        text = QStringLiteral("Roof file checked. No errors found.");
    return text;
}

QString WindowCheckRoofs::ErrorTextRoofIntegrityCheck2(int roofs, int vozar2, int vertices, int outside)
{
    QString text;
    // Differing counts are handled first, so the two Vozar2 cases after it can take them as equal:
    // of 10 roofs, 4 and 6 advise single corrections, 10 and 10 a correction for all roofs, 4 and
    // 4 one for the defective roofs.
    if (roofs <= 0)
        text = QStringLiteral("Perhaps no roofs defined yet or you have accidentally erased all of them?");
    else if (vozar2 > 0 && vozar2 != vertices)
        text = QStringLiteral(
            "Check the entries in the window \"Roof informations\". Look for the value \"Visible width\" vs "
            "\"Width\". \"Visible width\" must be always smaller or equal than \"Width\". Please use there the "
            "Roof-Action \"Compensate Vozar2-error\" for each roof definition individually to correct the errors.");
    else if (vozar2 > 0 && roofs == vozar2)
        text = QStringLiteral(
            "You can check the entries in the window \"Roof informations\" later on. Look for the value \"Visible "
            "width\" vs \"Width\". \"Visible width\" must be always smaller or equal than \"Width\". You can use the "
            "Roof-Action \"Compensate Vozar2-error for all roofs\" to correct this error or press the button at the "
            "right side in this window to correct this error immediately now for those roofs which are identified "
            "to be defective.");
    else if (vozar2 > 0)
        text = QStringLiteral(
            "Check the entries in the window \"Roof informations\" later on. Look for the value \"Visible width\" vs "
            "\"Width\". \"Visible width\" must be always smaller or equal than \"Width\". You can use the Roof-Action "
            "\"Compensate Vozar2-error for defective roofs\"  to correct this error or press the button at the "
            "right side in this window to correct this error immediately now for those roofs which are identified "
            "to be defective.");
    else if (vertices > 0)
        text = QStringLiteral(
            "Check the entries in the window \"Roof informations\" later on. Might be the Vozar2-error. Please use "
            "there the Roof-Action \"Compensate Vozar2-error\" or Roof actions to move all vertices in the needed "
            "direction for each roof definition individually to correct the errors.");
    // Needs a text to follow; when only roofs outside the map were found, the result stays empty
    // and the first line carries the count.
    if (outside > 0 && !text.isEmpty())
        text += QChar(u'\r') + QStringLiteral("Additionaly: ") + Number(outside)
            + QStringLiteral(" roofs with all of their coordinates (rectangle and vertices) laying outside of the map.");
    return text;
}

QString WindowCheckRoofs::ReportText() const
{
    // A report of one line gets no trailing carriage returns.
    if (lines_[1].isEmpty())
        return lines_[0];
    return lines_[0] + QStringLiteral("\r\r") + lines_[1];
}

void WindowCheckRoofs::EditCopyAction()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ReportText());
}

void WindowCheckRoofs::PushButtonCancel_Action()
{
    close();
}

void WindowCheckRoofs::PushButtonDeleteOutsideRoofs_Action()
{
    MapClass* map = thisWindowMap();
    if (!map)
        return;
    // Changes the map only when a roof lay outside it: nothing else is marked.
    if (map->DeleteAllRoofsOutsideMap() > 0) {
        // The host hears of the deletion first, so that it lets go of pointers to the removed
        // roofs before the change is marked.
        home_->RoofsDeleted();
        home_->MarkRoofsChanged();
    }
    // Happens even if no roof was removed. The button comes back only through
    // AdjustGUItoErrorsFound.
    deleteOutside_->setEnabled(false);
    cancel_->setText(QStringLiteral("Done"));
}

void WindowCheckRoofs::PushButtonReCheck_Action()
{
    MapClass* map = thisWindowMap();
    if (!map)
        return;
    // The check has to come first: it renews the counters that the next call shows.
    map->CheckRoofsForLogicalIntegrity();
    AdjustGUItoErrorsFound();
}

void WindowCheckRoofs::PushButtonCompensateVozar2Error_Action()
{
    MapClass* map = thisWindowMap();
    if (!map)
        return;
    int compensated = 0;
    if (map->RoofCount >= 1) {
        for (RoofCoordinatesClass* roof = map->Roof.First(); roof; roof = roof->Successor) {
            // Each roof is tested anew, so the counters shown in the window do not decide which
            // ones are altered.
            if (roof->CheckForVozar2Error()) {
                roof->CompensateGroofError();
                ++compensated;
            }
        }
    }
    // With nothing compensated the map is not marked as changed, and the button and the "Cancel"
    // caption stay as they are.
    if (compensated == 0)
        return;
    map->Roof.Touch();
    home_->MarkRoofsChanged();
    compensate_->setEnabled(false);
    cancel_->setText(QStringLiteral("Done"));
}

void WindowCheckRoofs::PushButtonShowRoofInformations_Action()
{
    if (home_)
        home_->ShowRoofInformations();
}

// The answer matters only to the host's menu binding; the shortcut ignores it.
bool WindowCheckRoofs::_MenuFileClose_Action()
{
    close();
    return true;
}

bool WindowCheckRoofs::_EditCopy_Action()
{
    EditCopyAction();
    return true;
}
