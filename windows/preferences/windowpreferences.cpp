/*
 * Turns the table of control rows into a live window and routes what the user does in it to member
 * handlers. The constructor sets the window's size, makes a widget for a row, registers it by name
 * and binds its signals, then runs the Open handlers and fills in the settings, so those last two
 * steps find the controls present and connected. The record kept in places_ ties a widget to its
 * row and its window rectangle; placing, text fitting and event filtering read it back from there.
 * Raise() and RaiseMouseDown() set sender_ around a handler and put the former value back, so
 * events may nest.
 */
#include "windows/preferences/windowpreferences.h"

#include "model/appsettings.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/preferences/preferencescanvas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

std::function<void(const QString&, int)> gHandlerTrace;

const char* const kIndexProperty = "Index";

QFont PixelFont(int pixels, unsigned style)
{
    QFont font = QApplication::font();
    // Qt takes only pixel sizes above 0, so a row without a size gets 12.
    font.setPixelSize(pixels > 0 ? pixels : 12);
    font.setBold(style & kBold);
    font.setUnderline(style & kUnderlined);
    return font;
}

// The smallest text size a caption may shrink to when the program's font is wider than the one the page was
// laid out for.
constexpr int kSmallestFittedTextSize = 9;

// Returns 0 for whatever is not measured by width, which FitTextToControl() then never finds too
// wide. Wrapped labels are among these because they are judged by their height instead.
int NeededWidth(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->wordWrap() ? 0 : label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return control->sizeHint().width();
    return 0;
}

// The tabs with half the style's space beside their captions.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(
        PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // A style that reports 24 pixels of horizontal space gives 12 here; other metrics pass
        // through unchanged.
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};

// Splits a pop-up's text into its rows: "A\nB\n" splits into "A", "B" and an empty piece, and the
// last is dropped, leaving two rows. A null text ends as an empty list.
QStringList Rows(const char* text)
{
    QStringList rows = QString::fromUtf8(text ? text : "").split(QLatin1Char('\n'));
    // each row ends with its line break, so the last piece is empty
    if (!rows.isEmpty() && rows.back().isEmpty())
        rows.pop_back();
    return rows;
}

// The name serves the handler trace only; which Qt signal is connected is decided in BindEvents()
// by the widget's class.
const char* EventOfAction(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PopupMenu:
        return "Change";
    case ControlKind::EditField:
        return "TextChange";
    default:
        return "Action";
    }
}

} // namespace

// ---- the one window

WindowPreferences& WindowPreferences::Instance()
{
    // A closed window stays registered until the next request. It has to be let go before Built()
    // runs, so that a new window is made and filled from the current settings.
    if (Made() && Made()->closed_)
        Forget();
    return Built([] { return new WindowPreferences(NewSettings(), NewHost()); });
}

bool WindowPreferences::Exists()
{
    return Made() && !Made()->closed_;
}

// The page is counted from 0 here but from 1 in the control rows: 3 selects the page whose rows
// say 4. A negative page leaves the selection as it is.
void WindowPreferences::ShowAt(int page)
{
    WindowPreferences& window = Instance();
    window.ShowMeNow();
    if (page >= 0)
        window.tabPanel_->setCurrentIndex(page);
}

void WindowPreferences::DeleteInstance()
{
    delete Made();
}

// The empty services live in a static because the window keeps only a reference to them, which
// must stay valid as long as the window does.
template <> PreferencesServices& StandInHost<PreferencesServices>()
{
    static PreferencesServices none;
    return none;
}

// An empty function switches the trace off, since it is tested before it is called.
void WindowPreferences::SetHandlerTrace(std::function<void(const QString& handler, int index)> trace)
{
    gHandlerTrace = std::move(trace);
}

// The order matters: the controls need the content area from Layout(), and the Open handlers and
// the filling may look up any control by name. Signals are already connected by then, so a value
// changed while filling runs its handler as a user's change would.
WindowPreferences::WindowPreferences(AppSettings& settings, const PreferencesServices& services, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , services_(services)
{
    setObjectName(QStringLiteral("WindowPreferences"));
    Layout();
    CreateControls();
    // captions of several lines are fitted again now that the controls below them exist
    for (QWidget* control : std::as_const(creationOrder_))
        if (const auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap())
            FitTextToControl(control);
    AddMenuHandlers();
    RaiseOpenEvents();
    Event_Open();
}

WindowPreferences::~WindowPreferences() = default;

void WindowPreferences::Layout()
{
    setWindowTitle(QStringLiteral("Preferences"));
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("PreferencesContent"));
    setCentralWidget(content_);
    // The menu bar has to be in place before the sizes below are set, because MenuBarHeight()
    // measures it.
    CallService(services_.installMenuBar, static_cast<QMainWindow*>(this));
    // The design size is the smallest size of the content area, below the menu bar.
    setMinimumSize(kMinWidth, kMinHeight + MenuBarHeight());
    setMaximumSize(32000, 32000);
    resize(kMinWidth, kMinHeight + MenuBarHeight());
}

int WindowPreferences::MenuBarHeight() const
{
    const QWidget* bar = menuWidget();
    // Tests isHidden() and not visibility: a bar in a window that is not shown yet is invisible
    // but not hidden, and its height must count already while the window is being built.
    return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

QSize WindowPreferences::ContentSize() const
{
    return QSize(width(), height() - MenuBarHeight());
}

// ---- controls

void WindowPreferences::CreateControls()
{
    // The order of the rows matters. The panel's row creates the pages, and a group box or canvas
    // must come before the controls it holds; a row whose container is not found makes no control.
    for (const ControlRow& row : PreferencesControlRows())
        CreateControl(row);
}

QWidget* WindowPreferences::ContainerFor(const ControlRow& row) const
{
    if (row.kind == ControlKind::TabPanel)
        return content_;
    // A named parent wins over the page number. It is looked up without an index, so it has to be
    // a control outside an array.
    if (row.parent)
        return Control(QString::fromLatin1(row.parent));
    // Pages count from 1 and the list from 0, so page 1 is pages_[0]. Page 0 or a page beyond the
    // list gives no container.
    if (row.page >= 1 && row.page <= pages_.size())
        return pages_[row.page - 1];
    return nullptr;
}

void WindowPreferences::CreateControl(const ControlRow& row)
{
    QWidget* container = ContainerFor(row);
    if (!container)
        return;
    const QString name = QString::fromLatin1(row.name);
    QWidget* control = MakeWidget(row, container);
    control->setObjectName(name);

    // registered under its name, an array's member under the array's name and its index
    if (row.index >= 0) {
        control->setProperty(kIndexProperty, row.index);
        QList<QPointer<QWidget>>& members = arrays_[name];
        // Members may arrive in any order. If index 2 comes first, the list grows to three
        // entries, with null pointers at 0 and 1 until those members are made.
        if (members.size() <= row.index)
            members.resize(row.index + 1);
        members[row.index] = control;
    }
    else {
        singles_.insert(name, control);
    }
    creationOrder_.append(control);
    // Must be recorded before PlaceControl() and FitTextToControl() run below, as both read the
    // rectangle or the row from here.
    places_.insert(control, Place { row.rect, &row, row.parent ? Control(QString::fromLatin1(row.parent)) : nullptr });

    // the design properties
    control->setFont(PixelFont(row.textSize, row.style));
    if (row.helpTag)
        control->setToolTip(QString::fromUtf8(row.helpTag));
    // A colour of 0 means the row names none, and the palette's own text colour stays.
    if (row.textColor != 0) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(row.textColor));
        control->setPalette(palette);
    }
    control->setEnabled(!(row.style & kDisabled));
    // An explicit hide() is needed because a child not hidden this way appears together with its
    // parent.
    if (row.style & kHidden)
        control->hide();
    PlaceControl(control);
    FitTextToControl(control);
    // Events are bound last, so the checked state and the chosen row given while the widget was
    // made run no handler.
    BindEvents(row, control);
}

// Besides returning the widget, this fills members that later rows depend on: tabPanel_ and pages_
// from the panel's row, radioGroups_ from the radio buttons.
QWidget* WindowPreferences::MakeWidget(const ControlRow& row, QWidget* container)
{
    const QString text = QString::fromUtf8(row.text ? row.text : "");
    switch (row.kind) {
    case ControlKind::TabPanel: {
        auto* panel = new QTabWidget(container);
        tabPanel_ = panel;
        for (int page = 1; page <= kPreferencesPageCount; ++page) {
            auto* widget = new QWidget;
            widget->setObjectName(QStringLiteral("PreferencesPage%1").arg(page));
            panel->addTab(widget, QString::fromLatin1(PreferencesPageCaption(page)));
            // A page gets its position and size from the tab widget, often only when it is first
            // shown. Watching it lets eventFilter() place its controls again at that moment.
            widget->installEventFilter(this);
            pages_.append(widget);
        }
        panel->setCurrentIndex(0);
        // The nine captions share the panel's width without scroll arrows.
        auto* compact = new CompactTabStyle;
        // setStyle() does not take ownership, so the tab bar is made the style's parent and
        // deletes it along with itself.
        compact->setParent(panel->tabBar());
        panel->tabBar()->setStyle(compact);
        return panel;
    }
    case ControlKind::StaticText: {
        auto* label = new QLabel(text, container);
        label->setWordWrap(row.style & kMultiLine);
        const Qt::Alignment horizontal = row.style & kCentered ? Qt::AlignHCenter : Qt::AlignLeft;
        label->setAlignment(horizontal | (row.style & kMultiLine ? Qt::AlignTop : Qt::AlignVCenter));
        return label;
    }
    case ControlKind::EditField:
        return new QLineEdit(text, container);
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, container);
        box->setChecked(row.style & kChecked);
        return box;
    }
    case ControlKind::RadioButton: {
        auto* button = new QRadioButton(text, container);
        // Without a group name the button's own name is the key, so the members of one control
        // array, which share a name, exclude each other even when they lie in different
        // containers.
        QButtonGroup*& group = radioGroups_[QString::fromLatin1(row.group ? row.group : row.name)];
        if (!group) {
            group = new QButtonGroup(this);
            group->setExclusive(true);
        }
        // An id of -1 would make Qt assign an id of its own, so a button outside an array gets 0.
        group->addButton(button, std::max(row.index, 0));
        return button;
    }
    case ControlKind::PopupMenu: {
        auto* popup = new QComboBox(container);
        popup->addItems(Rows(row.text));
        // A pop-up without rows can have no row chosen, whatever the table says.
        popup->setCurrentIndex(popup->count() > 0 ? row.listIndex : -1);
        popup->setMaxVisibleItems(24);
        // CreateControl() sets the same font later, but WidenPopupList() measures the rows with
        // the pop-up's font and needs it now.
        popup->setFont(PixelFont(row.textSize, row.style));
        WidenPopupList(popup);
        return popup;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, container);
        button->setAutoDefault(false);
        button->setDefault(row.style & kDefaultButton);
        return button;
    }
    case ControlKind::Separator: {
        auto* line = new QFrame(container);
        // The longer side gives the direction: 200 by 2 makes a horizontal line, 2 by 200 a
        // vertical one, and a square counts as horizontal.
        line->setFrameShape(row.rect.width() >= row.rect.height() ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(text, container);
        box->installEventFilter(this);
        return box;
    }
    case ControlKind::Canvas: {
        auto* canvas = new PreferencesCanvas(container);
        if (row.picture)
            canvas->SetBackdrop(row.picture());
        // a canvas may hold controls of its own, placed again when it moves
        canvas->installEventFilter(this);
        return canvas;
    }
    case ControlKind::Rectangle:
        return new PreferencesRectangle(container);
    case ControlKind::BevelButton: {
        auto* button = new QToolButton(container);
        button->setText(text);
        // Clicking the button leaves the keyboard focus with the control that has it.
        button->setFocusPolicy(Qt::NoFocus);
        if (row.picture) {
            const QImage& icon = row.picture();
            button->setIcon(QIcon(QPixmap::fromImage(icon)));
            // Limits a large picture and leaves a small one at its size: 40 by 40 in a button of
            // 30 by 24 gets an icon size of 26 by 20.
            button->setIconSize(icon.size().boundedTo(QSize(row.rect.width() - 4, row.rect.height() - 4)));
        }
        return button;
    }
    case ControlKind::Listbox: {
        auto* list = new QListWidget(container);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return list;
    }
    }
    return new QWidget(container);
}

void WindowPreferences::BindEvents(const ControlRow& row, QWidget* control)
{
    if (row.mouseDown)
        control->installEventFilter(this);
    // Comes before the test of the row's action, because the list's events are wired by name and
    // do not need one.
    if (row.kind == ControlKind::Listbox)
        BindListBoxThemes(control);
    const ControlEvent action = row.action;
    if (!action)
        return;
    const char* event = EventOfAction(row.kind);
    if (auto* button = qobject_cast<QRadioButton*>(control)) {
        // A radio button's Action is its being chosen; the buttons its choice clears raise none. A contextual
        // click raises it without choosing the button.
        control->installEventFilter(this);
        // toggled is emitted for the button chosen and for the one cleared, hence the test of
        // `on`. Choosing a button that is already chosen emits nothing.
        connect(button, &QRadioButton::toggled, this, [this, button, action, event](bool on) {
            if (on)
                Raise(button, action, event);
        });
    }
    else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // toggled, unlike clicked, is also emitted when code changes the box, so its handler runs
        // then too.
        connect(box, &QCheckBox::toggled, this, [this, box, action, event] { Raise(box, action, event); });
    }
    else if (auto* button = qobject_cast<QPushButton*>(control)) {
        connect(button, &QPushButton::clicked, this, [this, button, action, event] { Raise(button, action, event); });
    }
    else if (auto* popup = qobject_cast<QComboBox*>(control)) {
        connect(popup, &QComboBox::currentIndexChanged, this,
            [this, popup, action, event] { Raise(popup, action, event); });
    }
    else if (auto* field = qobject_cast<QLineEdit*>(control)) {
        connect(field, &QLineEdit::textChanged, this, [this, field, action, event] { Raise(field, action, event); });
    }
    else if (auto* bevel = qobject_cast<QToolButton*>(control)) {
        connect(bevel, &QToolButton::clicked, this, [this, bevel, action, event] { Raise(bevel, action, event); });
    }
}

// The theme list's events: CellClick before the list selects the clicked row (a selection made with the keys
// counts as a click on its row), CellTextChange when a row's text was edited in place.
void WindowPreferences::BindListBoxThemes(QWidget* control)
{
    auto* list = qobject_cast<QListWidget*>(control);
    if (!list)
        return;
    // Mouse presses inside a list are delivered to its viewport, not to the list widget, so the
    // filter has to sit there.
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
        // Keeps a click from being handled twice. A press on row 3 has already run CellClick in
        // eventFilter() and left 3 here, so the selection change to 3 is skipped. Moving on to row
        // 4 with the keys finds -1 and runs the handler.
        const bool clicked = row == themeRowClicked_;
        themeRowClicked_ = -1;
        if (clicked || row < 0 || WeAreInitializingOnStart)
            return;
        const QPointer<QWidget> previous = sender_;
        sender_ = list;
        if (gHandlerTrace)
            gHandlerTrace(QStringLiteral("ListBoxThemes_CellClick"), -1);
        ListBoxThemes_CellClick(row, 0, 0, 0);
        sender_ = previous;
    });
    // itemChanged is emitted for changes made by code as well as for edits in place, so code that
    // alters a row's item reaches this handler too.
    connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
        const QPointer<QWidget> previous = sender_;
        sender_ = list;
        if (gHandlerTrace)
            gHandlerTrace(QStringLiteral("ListBoxThemes_CellTextChange"), -1);
        ListBoxThemes_CellTextChange(list->row(item), 0);
        sender_ = previous;
    });
}

void WindowPreferences::RaiseOpenEvents()
{
    for (QWidget* control : std::as_const(creationOrder_)) {
        const ControlRow* row = places_.value(control).row;
        if (row && row->open)
            Raise(control, row->open, "Open");
    }
}

QWidget* WindowPreferences::Control(const QString& name, int index) const
{
    // Single controls and arrays are kept apart: an array's name without an index finds nothing,
    // and neither does a single control's name with one.
    if (index < 0)
        return singles_.value(name);
    const auto members = arrays_.constFind(name);
    if (members == arrays_.cend() || index >= members->size())
        return nullptr;
    return members->at(index);
}

QList<QWidget*> WindowPreferences::Array(const QString& name) const
{
    QList<QWidget*> result;
    // Gaps are left out, so a position in the result need not be the member's index: with only
    // members 0 and 2 present, member 2 comes at position 1. Use IndexOf() for the index.
    for (const QPointer<QWidget>& member : arrays_.value(name))
        if (member)
            result.append(member);
    return result;
}

int WindowPreferences::IndexOf(const QObject* control)
{
    if (!control)
        return -1;
    const QVariant index = control->property(kIndexProperty);
    return index.isValid() ? index.toInt() : -1;
}

int WindowPreferences::PageOf(const QWidget* control) const
{
    // An unknown control yields a default record with a null row, and so page 0, the same answer
    // as for the tab panel.
    const ControlRow* row = places_.value(control).row;
    return row ? row->page : 0;
}

QWidget* WindowPreferences::ParentControlOf(const QWidget* control) const
{
    return places_.value(control).parent;
}

QRect WindowPreferences::ControlRect(const QWidget* control) const
{
    return places_.value(control).rect;
}

void WindowPreferences::SetControlRect(QWidget* control, const QRect& rect)
{
    const auto place = places_.find(control);
    if (place == places_.end() || place->rect == rect)
        return;
    // The controls inside a group box or canvas keep their own window rectangles. Moving the box
    // therefore does not carry them along; its move event makes eventFilter() place them where
    // they were in the window.
    place->rect = rect;
    PlaceControl(control);
}

// A control's rectangle is kept in window coordinates; its Qt parent (the content area, a tab page, a group box)
// may lie anywhere, so the rectangle is mapped into it, and again whenever the parent moves.
void WindowPreferences::PlaceControl(QWidget* control)
{
    QWidget* container = control->parentWidget();
    if (!container)
        return;
    const QPoint origin = container == content_ ? QPoint() : container->mapTo(content_, QPoint());
    // A rectangle at 100, 80 on a page that starts at 4, 30 in the content area is set to 96, 50
    // within that page.
    control->setGeometry(places_.value(control).rect.translated(-origin));
}

void WindowPreferences::FitTextToControl(QWidget* control)
{
    const ControlRow* row = places_.value(control).row;
    if (!row)
        return;
    QFont font = control->font();
    // Starts from the design size and not from the current one, so that fitting again does not
    // build on an earlier reduction.
    font.setPixelSize(row->textSize);
    control->setFont(font);
    const QRect rect = places_.value(control).rect;
    const auto* label = qobject_cast<const QLabel*>(control);
    // A caption of several lines fits when its lines end above its bottom, and above a control of its page that
    // its rectangle reaches into from above.
    int height = rect.height();
    // For a caption with top 100 and height 60, a control of the same page that it overlaps with
    // top 130 leaves a height of 30. Controls starting level with the caption or above it do not
    // limit it.
    if (label && label->wordWrap())
        for (auto other = places_.cbegin(); other != places_.cend(); ++other)
            if (other.key() != control && other->row && other->row->page == row->page && other->rect.intersects(rect)
                && other->rect.top() > rect.top())
                height = std::min(height, other->rect.top() - rect.top());
    auto overflows = [&] {
        if (label && label->wordWrap())
            return !label->text().isEmpty() && label->heightForWidth(rect.width()) > height;
        return NeededWidth(control) > rect.width();
    };
    // A caption designed at 12 is tried at 12, 11 and 10 and ends at 9 whether or not it fits
    // there. One designed at 9 or below is never reduced.
    while (overflows() && font.pixelSize() > kSmallestFittedTextSize) {
        font.setPixelSize(font.pixelSize() - 1);
        control->setFont(font);
    }
}

void WindowPreferences::WidenPopupList(QComboBox* popup)
{
    // The closed pop-up shows as much of its row as its width allows; the open list shows every row whole.
    int widest = 0;
    for (int row = 0; row < popup->count(); ++row)
        widest = std::max(widest, popup->fontMetrics().horizontalAdvance(popup->itemText(row)));
    // The width is set on the list's view, so the closed pop-up keeps the width of its design
    // rectangle.
    popup->view()->setMinimumWidth(widest + 32);
}

void WindowPreferences::PlaceChildrenOf(QWidget* container)
{
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Qt's own helper widgets inside a container have no entry in places_ and are left where
        // Qt put them.
        if (widget && places_.contains(widget))
            PlaceControl(widget);
    }
}

// ---- events

void WindowPreferences::Raise(QWidget* sender, ControlEvent handler, const char* event)
{
    if (!handler)
        return;
    // A handler may change another control and so raise a second event before it returns; the
    // outer sender is put back afterwards. The QPointer turns null if that control is deleted in
    // the meantime.
    const QPointer<QWidget> previous = sender_;
    sender_ = sender;
    // Traced before the handler runs, so the events a handler causes appear after its own entry.
    if (gHandlerTrace)
        gHandlerTrace(sender->objectName() + QLatin1Char('_') + QLatin1String(event), IndexOf(sender));
    (this->*handler)();
    sender_ = previous;
}

bool WindowPreferences::RaiseMouseDown(QWidget* sender, ControlMouseDown handler, const QPoint& at, bool contextual)
{
    const QPointer<QWidget> previous = sender_;
    const bool previousContextual = contextualClick_;
    sender_ = sender;
    contextualClick_ = contextual;
    if (gHandlerTrace)
        gHandlerTrace(sender->objectName() + QStringLiteral("_MouseDown"), IndexOf(sender));
    // The handler's answer becomes the event filter's: true keeps the press from reaching the
    // widget, false lets the widget react as usual.
    const bool handled = (this->*handler)(at.x(), at.y());
    sender_ = previous;
    contextualClick_ = previousContextual;
    return handled;
}

bool WindowPreferences::eventFilter(QObject* watched, QEvent* event)
{
    auto* themes = ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"));
    if (themes && watched == themes->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const int row = themes->indexAt(at).row();
        // A press below the last row belongs to no item and goes on to the list without a handler.
        if (row < 0)
            return false;
        themeRowClicked_ = row;
        const QPointer<QWidget> previous = sender_;
        sender_ = themes;
        if (gHandlerTrace)
            gHandlerTrace(QStringLiteral("ListBoxThemes_CellClick"), -1);
        const bool handled = ListBoxThemes_CellClick(row, 0, at.x(), at.y());
        sender_ = previous;
        // Pressing the row that is already current changes no selection, so nothing else would
        // reset the mark. Left standing, it would make a later selection of that row with the keys
        // pass for this click.
        if (row == themes->currentRow())
            themeRowClicked_ = -1;
        return handled;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Tab pages are watched too but have no row; their mouse presses go on to the base class.
        const ControlRow* row = places_.value(widget).row;
        if (!row)
            break;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool contextual = gmIsContextualClick(*mouse);
        altClick_ = mouse->modifiers() & Qt::AltModifier;
        if (row->mouseDown)
            return RaiseMouseDown(widget, row->mouseDown, mouse->position().toPoint(), contextual);
        // The handler runs without the button being chosen: returning true consumes the press, so
        // toggled is not emitted. The handler can tell the two cases apart by contextualClick_.
        if (contextual && row->kind == ControlKind::RadioButton) {
            contextualClick_ = true;
            Raise(widget, row->action, "Action");
            contextualClick_ = false;
            return true;
        }
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        // Rectangles are relative to the window, so they have to be mapped again whenever a page,
        // group box or canvas takes a new place.
        if (auto* container = qobject_cast<QWidget*>(watched); container && container != this)
            PlaceChildrenOf(container);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void WindowPreferences::AddMenuHandlers()
{
    if (services_.bindMenuItem)
        services_.bindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
}

bool WindowPreferences::_MenuFileClose_Action()
{
    close();
    return false;
}

void WindowPreferences::Event_Open()
{
    InitValuesAndControls();
}

void WindowPreferences::Event_Activate()
{
    CallService(services_.setPlainEditCaptions);
}

void WindowPreferences::Event_Resized()
{
    // resize() can lead back here through resizeEvent(). The nested call finds the height at its
    // minimum and does not resize again: a content height of 450 under a bar of 22 becomes a
    // window of 482, which leaves 460.
    if (ContentSize().height() < kMinHeight)
        resize(width(), kMinHeight + MenuBarHeight());
    AdjustTabPanelSize();
}

void WindowPreferences::closeEvent(QCloseEvent* event)
{
    // A second close event does not run Event_Close() again. The flag is set after it, so Exists()
    // still answers true while it runs.
    if (!closed_) {
        Event_Close();
        closed_ = true;
    }
    event->accept();
}

void WindowPreferences::keyPressEvent(QKeyEvent* event)
{
    // A window has no default button of its own: Return and Enter that no control took press the shown page's.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QWidget* control : std::as_const(creationOrder_)) {
            const ControlRow* row = places_.value(control).row;
            auto* button = qobject_cast<QPushButton*>(control);
            // Several pages may have a default button, so the page must match: a row of page 4
            // counts while tab index 3 is shown. The first enabled match in creation order is
            // pressed and ends the search.
            if (row && (row->style & kDefaultButton) && button && button->isEnabled()
                && tabPanel_->currentIndex() == row->page - 1) {
                button->click();
                event->accept();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(event);
}

void WindowPreferences::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    NoteGeometry(*this);
    // Layout() sizes the window before the tab panel is made, so a resize that arrives without a
    // panel has nothing to adjust.
    if (tabPanel_)
        Event_Resized();
}

void WindowPreferences::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event on losing activation as well as on gaining it; only gaining it counts
    // here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// ---- placement

void WindowPreferences::InitMe()
{
    // The stored height is that of the content area. A stored 500 under a bar of 22 gives a window
    // of 522, and TransferWindowSizeToGlobalProperties() stores 500 again, so the window does not
    // grow from one use to the next.
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // Below the smallest size the window takes its smallest size.
    ApplyPlace(*this, QRect(entry.Left, entry.Top, entry.Width, entry.Height + MenuBarHeight()), LateReport::Ignored);
}

void WindowPreferences::ShowMeNow()
{
    // The place is applied before show(), so the window does not first appear elsewhere. This runs
    // on every call, also when the window is already open.
    InitMe();
    show();
    raise();
    activateWindow();
}

void WindowPreferences::TransferWindowSizeToGlobalProperties()
{
    KeepPlace(settings_, kWindowNumber, *this, QRect(geometry().topLeft(), ContentSize()));
}
