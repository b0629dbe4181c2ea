#include "windows/help/helptopiclist.h"
#include "windows/help/helpwidgets.h"
#include "windows/help/windowhelp.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {

// A text narrower than this cannot stand beside its picture button: the pair moves onto a line of its own.
constexpr int kNarrowestSideText = 150;
// Text pages, the table and the tools illustration give up height to texts above them down to this.
constexpr int kLowestFillHeight = 120;
constexpr int kGapBelowCaption = 6;
constexpr int kLineGap = 3;
// Controls whose design tops are this close stand on one line.
constexpr int kSameLineTolerance = 8;

QFont WithPointSize(QFont font, int size)
{
    font.setPointSize(ShownPointSize(size));
    return font;
}

QString FontFamily(const QString& name)
{
    return name == QLatin1String("System") || name.isEmpty() ? QApplication::font().family() : name;
}

bool FillsTheBox(const HelpControlDesign& design)
{
    return design.kind == HelpControlKind::TextPage || design.kind == HelpControlKind::Table
        || design.name == QLatin1String("CanvasWindowToolsGeneral");
}

} // namespace

// ---- fonts

void WindowHelp::SetToFontSize(int size)
{
    if (list_)
        list_->setFont(WithPointSize(list_->font(), size + 2));
    for (const HelpControl& control : controls_) {
        if (control.widget == list_)
            continue;
        const QFont font = control.widget->font();
        if (const std::optional<int> textSize = HelpTextSize(control.design->kind, font.bold(), font.italic(), size))
            control.widget->setFont(WithPointSize(font, *textSize));
    }
    FitTopics();
}

void WindowHelp::SetToFontName(const QString& name)
{
    const QString family = FontFamily(name);
    for (const HelpControl& control : controls_) {
        if (!TakesHelpFontName(control.design->kind))
            continue;
        QFont font = control.widget->font();
        font.setFamily(family);
        control.widget->setFont(font);
    }
    FitTopics();
}

// ---- layout

void WindowHelp::AlignAllGroupBoxes()
{
    const HelpLayout layout = ComputeHelpLayout(ContentSize());
    for (HelpTopicBox* box : boxes_)
        box->setGeometry(layout.box);
}

void WindowHelp::HideAllGroupBoxes()
{
    for (HelpTopicBox* box : boxes_)
        box->setVisible(false);
}

void WindowHelp::AdjustGroupBoxContents()
{
    if (!list_)
        return;
    const HelpLayout layout = ComputeHelpLayout(ContentSize());
    list_->setGeometry(list_->x(), list_->y(), list_->width(), layout.listHeight);
    if (QWidget* strip = Control(QStringLiteral("CanvasBorder")))
        strip->move(strip->x(), layout.stripTop);
    AlignAllGroupBoxes();
    FitTopics();
}

void WindowHelp::FitTopics()
{
    // Nothing to fit before every control exists.
    if (controls_.size() < HelpControlDesigns().size())
        return;
    const HelpLayout layout = ComputeHelpLayout(ContentSize());
    for (HelpTopicBox* box : boxes_)
        FitTopic(box, layout);
    FitToolsIllustration();
    FitMapSizesColumns();
}

// Gives each control of a topic the size the window's layout asks for, then lets every text take the height it
// needs at that width: what lies below a text that grows moves down with it, and a page too long for the box
// scrolls. In a window too narrow for the second picture button of a line to keep a readable text beside it,
// that pair moves onto a line of its own.
void WindowHelp::FitTopic(HelpTopicBox* box, const HelpLayout& layout)
{
    struct Item {
        const HelpControl* control;
        QRect design; // in the box
        QRect rect; // in the box, as fitted
        bool ownLine = false;
        int pairOffset = 0; // a text's distance from its picture button, when the pair has a line of its own
    };
    std::vector<Item> items;
    for (const HelpControl& control : controls_) {
        if (control.box != box)
            continue;
        const HelpControlDesign& design = *control.design;
        const QRect placed(layout.box.topLeft() + design.rect.topLeft(), design.rect.size());
        QSize size = HelpControlSize(design.name, design.index, placed, layout.box.left(), layout);
        // A picture wider than the texts shrinks to their width, keeping its proportions.
        if (design.kind == HelpControlKind::Canvas && design.rect.width() > layout.fittedWidth
            && size == design.rect.size() && design.rect.width() > 0) {
            const int width = std::max(0, layout.fittedWidth);
            size = QSize(width, design.rect.height() * width / design.rect.width());
        }
        items.push_back({ &control, design.rect, QRect(design.rect.topLeft(), size) });
    }
    if (items.empty())
        return;

    // A text that stands second on its line, behind another text, goes with the picture button before it.
    for (Item& item : items) {
        if (item.control->design->kind != HelpControlKind::StaticText || item.rect.width() >= kNarrowestSideText)
            continue;
        auto sameLine = [&item](const Item& other, HelpControlKind kind) {
            return other.control->design->kind == kind && other.design.top() == item.design.top()
                && other.design.right() < item.design.left();
        };
        if (std::none_of(items.begin(), items.end(),
                [&](const Item& other) { return sameLine(other, HelpControlKind::StaticText); }))
            continue;
        Item* button = nullptr;
        for (Item& other : items)
            if (sameLine(other, HelpControlKind::Button) && (!button || other.design.left() > button->design.left()))
                button = &other;
        if (!button)
            continue;
        item.ownLine = button->ownLine = true;
        item.pairOffset = item.design.left() - button->design.left();
        item.rect.setWidth(std::max(0, layout.fittedWidth - item.pairOffset));
    }

    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.design.top() != b.design.top() ? a.design.top() < b.design.top() : a.design.left() < b.design.left();
    });
    // Lines: controls whose design tops lie within a few pixels of the first one's.
    std::vector<std::vector<Item*>> lines;
    for (Item& item : items) {
        if (item.ownLine)
            continue;
        if (lines.empty() || item.design.top() > lines.back().front()->design.top() + kSameLineTolerance)
            lines.emplace_back();
        lines.back().push_back(&item);
    }
    if (lines.empty())
        return;

    // A text takes the height its lines need at its width.
    auto fitHeight = [](Item& item) {
        if (item.control->design->kind != HelpControlKind::StaticText || item.rect.width() <= 0)
            return;
        if (auto* label = qobject_cast<QLabel*>(item.control->widget))
            item.rect.setHeight(label->heightForWidth(item.rect.width()));
    };
    const int pageTop = box->CaptionBottom() + 2;
    // Every line keeps at least its design room and its design distance from the line above, and moves down by as
    // much as the lines above it grew.
    int shift = std::max(0, box->CaptionBottom() + kGapBelowCaption - lines.front().front()->design.top());
    int previousDesignBottom = 0;
    int previousBottom = 0;
    int contentBottom = 0;
    for (size_t number = 0; number < lines.size(); ++number) {
        std::vector<Item*>& line = lines[number];
        const int designTop = line.front()->design.top();
        int designBottom = 0;
        for (Item* item : line)
            designBottom = std::max(designBottom, item->design.top() + item->rect.height());
        if (number > 0)
            shift = std::max(shift, previousBottom + std::max(kLineGap, designTop - previousDesignBottom) - designTop);
        int bottom = 0;
        for (Item* item : line) {
            item->rect.translate(0, shift);
            if (FillsTheBox(*item->control->design))
                item->rect.setHeight(std::max(kLowestFillHeight, item->rect.height() - shift));
            fitHeight(*item);
            bottom = std::max(bottom, item->rect.top() + item->rect.height());
        }
        // The pair that left this line follows right below it.
        const int lineBottom = bottom;
        for (Item& item : items) {
            if (!item.ownLine || item.design.top() != designTop)
                continue;
            item.rect.moveTopLeft(QPoint(line.front()->design.left() + item.pairOffset, lineBottom + kLineGap));
            fitHeight(item);
            bottom = std::max(bottom, item.rect.top() + item.rect.height());
        }
        contentBottom = std::max(contentBottom, bottom);
        previousDesignBottom = designBottom;
        previousBottom = std::max(bottom, designBottom + shift);
    }

    for (const Item& item : items)
        item.control->widget->setGeometry(QRect(box->ToPage(item.rect.topLeft()), item.rect.size()));
    box->SetPageArea(pageTop, contentBottom);
}

// The alt-click hint stands in the free upper right part of the tools illustration, wherever the illustration is
// drawn smaller to fit the window.
void WindowHelp::FitToolsIllustration()
{
    auto* canvas = ControlAs<HelpCanvas>(QStringLiteral("CanvasWindowToolsGeneral"));
    auto* hint = ControlAs<QLabel>(QStringLiteral("StaticTextWindowToolsAltClickHint"));
    if (!canvas || !hint)
        return;
    QRect design;
    for (const HelpControl& control : controls_)
        if (control.widget == hint)
            design = control.design->rect;
    const double scale = canvas->Scale();
    const int left = int(design.left() * scale + 0.5);
    const int top = int(design.top() * scale + 0.5);
    const int width = std::max(int(design.width() * scale + 0.5), std::min(design.width(), canvas->width() - left - 4));
    const int height = std::max(int(design.height() * scale + 0.5), hint->heightForWidth(std::max(1, width)));
    hint->setGeometry(left, top, std::max(0, width), height);
}

// The columns of the map size table fill its width; when their entries need more, the table
// scrolls sideways.
void WindowHelp::FitMapSizesColumns()
{
    auto* table = ControlAs<QTableWidget>(QStringLiteral("ListBoxMapSizes"));
    if (!table || table->columnCount() == 0)
        return;
    // room for the vertical scroll bar, which the twelve rows need in all but the tallest windows
    const int available = table->width() - 2 * table->frameWidth() - table->verticalScrollBar()->sizeHint().width();
    // Each column as wide as its entries and heading need; what is left over is shared out equally.
    int needed = 0;
    for (int column = 0; column < table->columnCount(); ++column) {
        table->resizeColumnToContents(column);
        needed += table->columnWidth(column);
    }
    const int extra = std::max(0, available - needed) / table->columnCount();
    for (int column = 0; column < table->columnCount(); ++column)
        table->setColumnWidth(column, table->columnWidth(column) + extra);
}
