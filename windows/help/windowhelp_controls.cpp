/*
 * Turns the list of control designs into widgets, completes their texts and routes two kinds of
 * events to the window's handlers. CreateControls walks the designs in order; for each one
 * CreateControl finds the parent, builds the widget for its kind, places it and records it in
 * controls_. Control looks widgets up in that record by name and index, and both ParentFor and
 * InitHelpTexts depend on it. InitHelpTexts runs after the controls exist and ends by fitting the
 * topics to their finished texts.
 */
#include "model/terrainelementlist.h"
#include "resources/pictures.h"
#include "windows/help/helptexts.h"
#include "windows/help/helptopiclist.h"
#include "windows/help/helptopics.h"
#include "windows/help/helpwidgets.h"
#include "windows/help/windowhelp.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The grey pictures are whole buttons: they show without a frame of their own and sink a little when pressed.
const char* const kPictureButtonStyle = "QToolButton { border: none; padding: 0px; background: transparent; }"
                                        "QToolButton:pressed { padding-left: 1px; padding-top: 1px; }";
// The tool icons sit on buttons like the palette's.
const char* const kToolButtonStyle
    = "QToolButton { border: 1px solid #8c8c8c; border-radius: 3px; padding: 0px;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, stop:1 #dcdcdc); }"
      "QToolButton:pressed { background: #bcbcbc; }";

// The font a control is designed with: the system's family and, for size 0, the system's size. Family and size
// are set outright, so a control keeps them when the box around it changes its own.
QFont DesignFont(const HelpControlDesign& design)
{
    QFont font = QApplication::font();
    font.setFamily(QApplication::font().family());
    // Size 0 takes the system's point size, or 10 when the system font is set in pixels, for which
    // pointSizeF reports -1.
    if (design.textSize > 0)
        font.setPointSize(design.textSize);
    else
        font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 10.0);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    font.setUnderline(design.link);
    return font;
}

QString DesignText(const HelpControlDesign& design)
{
    // A control without a topic file carries its text in the design itself; the others take a
    // section of their file.
    if (design.topicFile.isEmpty())
        return design.text;
    // For the tool pages the index is the tool entry's number, so indexes 18 to 23, "LOS pointing"
    // to "Select LOS write-through mode", get the hint after a blank line.
    QString text = HelpTopicText(design.topicFile, design.Section());
    // The LOS tools' pages end with the hint that stands beside their icon.
    const bool losEntry = design.name == QLatin1String("EditFieldToolsHelp") && design.index >= kHelpFirstLosEntry
        && design.index < kHelpFirstLosEntry + kHelpLosEntryCount;
    if (losEntry)
        text += QStringLiteral("\n\n") + HelpTexts::kLosHint;
    return text;
}

} // namespace

void WindowHelp::CreateControls()
{
    controls_.reserve(HelpControlDesigns().size());
    for (const HelpControlDesign& design : HelpControlDesigns())
        CreateControl(design);
}

// Finds the widget a control is created in. For a control inside a topic box that is the box's
// page, so the control scrolls with it, and `box` is set so that CreateControl can convert the
// position.
QWidget* WindowHelp::ParentFor(const HelpControlDesign& design, HelpTopicBox** box) const
{
    *box = nullptr;
    if (design.parent.isEmpty())
        return content_;
    // Control searches what has been created so far, so a parent must stand before its children in
    // the design list. A parent not found puts the control on the content area.
    QWidget* parent = Control(design.parent, design.parentIndex);
    if (auto* topic = qobject_cast<HelpTopicBox*>(parent)) {
        *box = topic;
        return topic->Page();
    }
    return parent ? parent : content_;
}

void WindowHelp::CreateControl(const HelpControlDesign& design)
{
    HelpTopicBox* box = nullptr;
    QWidget* parent = ParentFor(design, &box);
    QWidget* widget = nullptr;

    switch (design.kind) {
    case HelpControlKind::GroupBox: {
        // Boxes go straight onto the content area whatever parent the design names, and start
        // hidden until their topic is chosen.
        auto* topic = new HelpTopicBox(design.text, content_);
        topic->setVisible(false);
        boxes_.push_back(topic);
        widget = topic;
        break;
    }
    case HelpControlKind::TopicList: {
        list_ = new HelpTopicList(parent);
        // Connected at creation, before Event_Open fills the list, so a selection made while
        // filling already reaches the handlers.
        connect(list_, &HelpTopicList::Change, this, &WindowHelp::ListBoxMainLeft_Change);
        connect(list_, &HelpTopicList::ExpandRow, this, &WindowHelp::ListBoxMainLeft_ExpandRow);
        connect(list_, &HelpTopicList::CollapseRow, this, &WindowHelp::ListBoxMainLeft_CollapseRow);
        connect(list_, &HelpTopicList::DoubleClick, this, &WindowHelp::ListBoxMainLeft_DoubleClick);
        // A callback instead of a signal, because the list needs the answer to decide whether it
        // scrolls itself. Capturing `this` holds as long as the list does, since the list is a
        // child within this window.
        list_->mouseWheel = [this](int deltaX, int deltaY) { return ListBoxMainLeft_MouseWheel(deltaX, deltaY); };
        widget = list_;
        break;
    }
    case HelpControlKind::TextPage: {
        auto* page = new QPlainTextEdit(parent);
        page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        QPalette colours = page->palette();
        // Fixed colours keep the page black on white under a dark system theme too.
        colours.setColor(QPalette::Base, Qt::white);
        colours.setColor(QPalette::Text, Qt::black);
        page->setPalette(colours);
        page->setPlainText(DesignText(design));
        widget = page;
        break;
    }
    case HelpControlKind::StaticText: {
        auto* label = new QLabel(DesignText(design), parent);
        label->setWordWrap(true);
        // Without this QLabel guesses the format, and a text that looks like markup would be
        // rendered instead of shown literally.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment((design.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, design.link ? QColor(0x00, 0x00, 0xFF) : QColor(Qt::black));
        label->setPalette(colours);
        if (design.link) {
            label->setCursor(Qt::PointingHandCursor);
            // QLabel has no click signal, so a press on the link is caught in eventFilter.
            label->installEventFilter(this);
        }
        widget = label;
        break;
    }
    case HelpControlKind::Table: {
        // One column per tab-separated heading: three tabs make four columns, the number
        // InitHelpTexts fills in the map sizes table.
        const QStringList headings = design.text.split(QLatin1Char('\t'));
        auto* table = new QTableWidget(0, int(headings.size()), parent);
        table->setHorizontalHeaderLabels(headings);
        table->verticalHeader()->setVisible(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        // With the last column not stretched, the columns keep their widths, and the horizontal
        // bar appears when together they are wider than the table.
        table->horizontalHeader()->setStretchLastSection(false);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setShowGrid(false);
        widget = table;
        break;
    }
    case HelpControlKind::Button: {
        auto* button = new QToolButton(parent);
        // A click on a button leaves the keyboard focus where it was, for example in the topic
        // list.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (design.picture) {
            const QImage& picture = design.picture();
            button->setIcon(QIcon(QPixmap::fromImage(picture)));
            // Limits the icon to the button's designed size without enlarging a smaller one: a
            // 48x24 picture on a 32x32 button gets an icon size of 32x24.
            button->setIconSize(picture.size().boundedTo(design.rect.size()));
        }
        const bool toolIcon = design.name.startsWith(QLatin1String("BevelButtonTools"));
        button->setStyleSheet(QString::fromLatin1(toolIcon ? kToolButtonStyle : kPictureButtonStyle));
        button->setToolTip(design.helpTag);
        // The two text size buttons are told apart by name; a button with another name gets no
        // action here.
        if (design.name == QLatin1String("BevelButtonFontSizeIncrase"))
            connect(button, &QToolButton::clicked, this, &WindowHelp::BevelButtonFontSizeIncrase_Action);
        else if (design.name == QLatin1String("BevelButtonFontSizeDecrease"))
            connect(button, &QToolButton::clicked, this, &WindowHelp::BevelButtonFontSizeDecrease_Action);
        widget = button;
        break;
    }
    case HelpControlKind::Canvas: {
        auto* canvas = new HelpCanvas(parent);
        if (design.picture)
            canvas->SetBackdrop(design.picture());
        // The two illustrations show whole in a narrow window; the other pictures show what fits of them.
        canvas->SetFitsBackdrop(design.name == QLatin1String("CanvasRecommPerf")
            || design.name == QLatin1String("CanvasWindowToolsGeneral"));
        widget = canvas;
        break;
    }
    }

    widget->setObjectName(design.name);
    // Index -1 marks a control that is not a member of a set, and it then has no such property.
    if (design.index >= 0)
        widget->setProperty("Index", design.index);
    // A topic box keeps the font it inherits, while the controls get theirs set outright.
    if (design.kind != HelpControlKind::GroupBox)
        widget->setFont(DesignFont(design));
    // Design positions count from the box's corner, but children are placed on its page. With the
    // page at (2, 24), a design position of (12, 40) becomes (10, 16).
    const QPoint at = box ? box->ToPage(design.rect.topLeft()) : design.rect.topLeft();
    widget->setGeometry(QRect(at, design.rect.size()));
    // Keeps the design's address, not a copy, so the design list must outlive the window and stay
    // where it is.
    controls_.push_back(HelpControl { widget, &design, box });
}

// Both name and index must match: a member of a set is not found by its name alone, because the
// default index is -1. The search runs through the controls in creation order and gives null when
// none fits.
QWidget* WindowHelp::Control(const QString& name, int index) const
{
    for (const HelpControl& control : controls_)
        if (control.design->index == index && control.design->name == name)
            return control.widget;
    return nullptr;
}

QGroupBox* WindowHelp::GroupBox(const QString& name, int index) const
{
    return ControlAs<QGroupBox>(name, index);
}

// Fills in what the designs leave open. Call it once per window, as Event_Open does: the table is
// emptied first, but the appended texts would be added a second time.
void WindowHelp::InitHelpTexts()
{
    if (auto* table = ControlAs<QTableWidget>(QStringLiteral("ListBoxMapSizes"))) {
        table->setRowCount(0);
        for (const HelpMapSizeRow& size : HelpMapSizeRows()) {
            const int row = table->rowCount();
            table->insertRow(row);
            int column = 0;
            for (const char* cell : { size.game, size.bgm, size.mmm, size.ovm }) {
                auto* item = new QTableWidgetItem(QString::fromUtf8(cell));
                item->setTextAlignment((column == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
                table->setItem(row, column++, item);
            }
        }
    }
    // Adds to the text the label got from its design; a label that is not found is skipped
    // silently.
    auto append = [this](const char* name, int index, const QString& text) {
        if (auto* label = ControlAs<QLabel>(QString::fromLatin1(name), index))
            label->setText(label->text() + text);
    };
    append("StaticTextTerrEdit", 3, QStringLiteral("Cmd-Z."));
    append("StaticTextTerrEdit", 6, QStringLiteral("Ctrl-mouse click."));
    // The box designed for the PC becomes the MacOS 9 topic: caption, text and picture are
    // replaced together. The caption has to equal the text of its list row, since that is how a
    // selected row finds its box.
    if (QGroupBox* box = GroupBox(QStringLiteral("GroupBoxPerformancePC")))
        box->setTitle(HelpTexts::kPerformanceMacOS9Caption);
    if (auto* label = ControlAs<QLabel>(QStringLiteral("StaticTextRecommPerf"), 1))
        label->setText(
            HelpTopicText(QStringLiteral("performance-macos9"), QStringLiteral("StaticTextRecommPerf 1 MacOS9")));
    if (auto* canvas = ControlAs<HelpCanvas>(QStringLiteral("CanvasRecommPerf"), 0))
        canvas->SetBackdrop(Pictures::imagePerformanceMac9());
    // The limit comes from the constant of the terrain element list, so the help text follows when
    // that changes.
    append("StaticTextLimits", 6, QString::number(TerrainElementListClass::kMaxInUse));
    // the completed texts take the room they need
    FitTopics();
}

// Watches the content area and the link labels. A resize is acted on and then passed along, while
// a press on the terrain link ends here with the handler's answer, in coordinates of the label.
bool WindowHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::Resize)
        Event_Resized();
    // The event type is tested first, so the search through the controls is made for mouse presses
    // and not for the many other events that pass here.
    if (event->type() == QEvent::MouseButtonPress && watched == Control(QStringLiteral("StaticTextTerrLink"))) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return StaticTextTerrLink_MouseDown(at.x(), at.y());
    }
    return QMainWindow::eventFilter(watched, event);
}
