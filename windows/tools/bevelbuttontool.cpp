/*
 * A tool button on top of QToolButton that reports both plain clicks and menu choices through one
 * signal, Action, carrying its index. A click arrives by way of the clicked signal, a menu choice
 * by way of ChooseRow, which also stores the row. GiveMenu has to come before rows are added,
 * marked or deleted, as those calls do nothing without a menu. Adding or deleting rows also
 * decides whether the menu is attached to the button.
 */
#include "windows/tools/bevelbuttontool.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>

BevelButtonTool::BevelButtonTool(int index, Kind kind, QWidget* parent)
    : QToolButton(parent)
    , index_(index)
    , kind_(kind)
{
    setObjectName(QStringLiteral("BevelButtonTool"));
    setCheckable(kind != Kind::Push);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Tied to clicked, which setChecked does not emit, so SetValue can press the button without an
    // Action.
    connect(this, &QToolButton::clicked, this, [this] { emit Action(index_); });
}

void BevelButtonTool::SetValue(bool pressed)
{
    if (isCheckable())
        setChecked(pressed);
}

void BevelButtonTool::SetIcon(const QImage& picture)
{
    icon_ = picture;
    if (picture.isNull()) {
        setIcon(QIcon());
        return;
    }
    // Undoes the text-only style of an earlier SetCaption, which would keep the picture hidden.
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(picture.size());
    setIcon(QIcon(QPixmap::fromImage(picture)));
}

void BevelButtonTool::SetCaption(const QString& caption)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    FitCaption();
}

// A caption wider than the button is set in a smaller type, down to 7 points, rather than cut off.
void BevelButtonTool::FitCaption()
{
    // The unfitted size is taken once and each fitting starts from it, so a short caption after a
    // long one gets its full size back.
    if (captionPointSize_ <= 0)
        captionPointSize_ = font().pointSize();
    QFont font = this->font();
    font.setPointSize(captionPointSize_);
    // Measured at the moment of the call: a later change of width does not refit the caption.
    const int room = width() - 8;
    while (font.pointSize() > 7 && QFontMetrics(font).horizontalAdvance(text()) > room)
        font.setPointSize(font.pointSize() - 1);
    setFont(font);
}

void BevelButtonTool::GiveMenu(bool instant)
{
    if (menu_)
        return;
    menu_ = new QMenu(this);
    rowGroup_ = new QActionGroup(menu_);
    rowGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    ShowMenuWhenItHasRows();
    setPopupMode(instant ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
    // The index counts separators too: with rows A, separator, B, choosing B gives 2, the number
    // RowText and SetRowChecked use.
    connect(
        menu_, &QMenu::triggered, this, [this](QAction* chosen) { ChooseRow(int(menu_->actions().indexOf(chosen))); });
}

void BevelButtonTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && menu()) {
        showMenu();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void BevelButtonTool::AddRow(const QString& text)
{
    if (!menu_)
        return;
    menu_->addAction(text);
    ShowMenuWhenItHasRows();
}

void BevelButtonTool::AddSeparator()
{
    if (!menu_)
        return;
    menu_->addSeparator();
    ShowMenuWhenItHasRows();
}

void BevelButtonTool::DeleteAllRows()
{
    if (!menu_)
        return;
    menu_->clear();
    ShowMenuWhenItHasRows();
}

// An empty menu neither pops up nor shows its triangle: the button is then a plain tool button.
void BevelButtonTool::ShowMenuWhenItHasRows()
{
    // Detaching leaves menu_ alive as a child of the button, so rows can still be added and
    // counted.
    setMenu(menu_->isEmpty() ? nullptr : menu_);
}

int BevelButtonTool::RowCount() const
{
    return menu_ ? int(menu_->actions().size()) : 0;
}

QString BevelButtonTool::RowText(int row) const
{
    // Without a menu RowCount is 0, so the range test also keeps menu_ from being used while null.
    return row >= 0 && row < RowCount() ? menu_->actions().at(row)->text() : QString();
}

bool BevelButtonTool::RowIsSeparator(int row) const
{
    return row >= 0 && row < RowCount() && menu_->actions().at(row)->isSeparator();
}

void BevelButtonTool::SetRowChecked(int row)
{
    if (!menu_)
        return;
    const QList<QAction*> rows = menu_->actions();
    for (int i = 0; i < rows.size(); ++i) {
        QAction* action = rows.at(i);
        if (action->isSeparator())
            continue;
        action->setCheckable(true);
        rowGroup_->addAction(action);
        action->setChecked(i == row);
    }
}

void BevelButtonTool::ChooseRow(int row)
{
    // Stored before the signal, so that a handler reading MenuValue gets the new row.
    menuValue_ = row;
    emit Action(index_);
}

void BevelButtonTool::nextCheckState()
{
    // A second click on a sticky button leaves it down, yet clicked still follows and so does
    // Action.
    if (kind_ == Kind::Sticky)
        setChecked(true);
    else
        QToolButton::nextCheckState();
}
