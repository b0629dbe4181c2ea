#pragma once

#include <QImage>
#include <QToolButton>

class QActionGroup;
class QMenu;

// One button of the tool palette's button array: its index is its tool number. A push button never stays
// down; a toggle button is pressed and released by clicks; a sticky button stays down once pressed. Setting
// the pressed state, icon, help tag or menu rows from code raises no event: Action comes only from the user,
// by a click or by a choice from the button's menu, whose row MenuValue then holds.
class BevelButtonTool : public QToolButton {
    Q_OBJECT
public:
    enum class Kind { Push, Toggle, Sticky };

    BevelButtonTool(int index, Kind kind, QWidget* parent);

    int Index() const { return index_; }
    Kind ButtonKind() const { return kind_; }

    // Shown pressed. A push button has no pressed state to keep.
    bool Value() const { return isChecked(); }
    void SetValue(bool pressed);

    // The picture the button shows, as given (the accessor's own picture, so callers can tell it by address).
    const QImage& Icon() const { return icon_; }
    void SetIcon(const QImage& picture);
    QString HelpTag() const { return toolTip(); }
    void SetHelpTag(const QString& text) { setToolTip(text); }
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

    // ---- the pop-up menu of a button that carries one; separators count as rows
    // Gives the button an empty menu: shown at once on a press (a button that only chooses from it), or when
    // the press is held or the right button used (a tool that a plain click chooses).
    void GiveMenu(bool instant);
    bool HasMenu() const { return menu_ != nullptr; }
    QMenu* Menu() const { return menu_; }
    void AddRow(const QString& text);
    void AddSeparator();
    void DeleteAllRows();
    int RowCount() const;
    QString RowText(int row) const;
    bool RowIsSeparator(int row) const;
    // The row chosen last, 0 before any choice.
    int MenuValue() const { return menuValue_; }
    // Marks the row as the one in force (a mark beside it, the others cleared); -1 marks none.
    void SetRowChecked(int row);
    // What choosing a row from the menu does: MenuValue takes the row and Action follows.
    void ChooseRow(int row);

signals:
    void Action(int index);

protected:
    void nextCheckState() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FitCaption();
    void ShowMenuWhenItHasRows();

    int index_;
    Kind kind_;
    QImage icon_;
    QMenu* menu_ = nullptr;
    QActionGroup* rowGroup_ = nullptr; // the rows marked one at a time
    int menuValue_ = 0;
    int captionPointSize_ = 0; // the caption's own size, before any fitting
};
