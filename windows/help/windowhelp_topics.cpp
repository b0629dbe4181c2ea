/*
 * Fills the help window's topic list and shows the group box that belongs to the selected row. The
 * link between a row and its box is the title text: rows are filled from the boxes' titles, and a
 * change of selection compares the row's text with those titles again. Folder rows also carry a
 * tag, their children's captions joined by semicolons, from which expanding builds the child rows
 * and collapsing counts how many to take away.
 */
#include "windows/common/listboxediting.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/help/helptopiclist.h"
#include "windows/help/helptopics.h"
#include "windows/help/helpwidgets.h"
#include "windows/help/windowhelp.h"

#include <QApplication>
#include <QGroupBox>
#include <QToolButton>

namespace {

// The group boxes of rows 0 to 10, in row order.
const char* const kPlainTopicBoxes[] = { "GroupBoxNewNews2012", "GroupBoxGeneral", "GroupBoxMapSizes", "GroupBoxLimits",
    "GroupBoxExpansions", "GroupBoxDesigning", "GroupBoxTerrElemFilesGeneral", "GroupBoxTerrElemFilesEdit",
    "GroupBoxPerformancePC", "GroupBoxPerformanceMac", "GroupBoxBulkDataReplacement" };

} // namespace

void WindowHelp::InitListBoxMainLeft()
{
    list_->DeleteAllRows();
    for (const char* name : kPlainTopicBoxes)
        list_->AddRow(GroupBox(QString::fromLatin1(name))->title());

    // Entry 0 starts the tag without a separator and must exist; a later entry that is absent is
    // skipped, so it leaves no empty caption between two semicolons.
    const QString tools = QStringLiteral("GroupBoxToolsHelp");
    QString tag = GroupBox(tools, 0)->title();
    for (int index = 1; index < kHelpToolEntryCount; ++index)
        if (QGroupBox* entry = GroupBox(tools, index))
            tag += QLatin1Char(';') + entry->title();
    list_->AddFolder(GroupBox(QStringLiteral("GroupBoxWindowTools"))->title(), tag);

    const QStringList formats { GroupBox(QStringLiteral("GroupBoxFileNew2012"))->title(),
        GroupBox(QStringLiteral("GroupBoxFileASCII"))->title(), GroupBox(QStringLiteral("GroupBoxFileTGA"))->title() };
    list_->AddFolder(GroupBox(QStringLiteral("GroupBoxFileFormats"))->title(), formats.join(QLatin1Char(';')));

    list_->SetListIndex(0);
}

void WindowHelp::ListBoxMainLeft_Change()
{
    const int row = list_->ListIndex();
    if (row < 0 || row >= list_->ListCount())
        return;
    const QString caption = list_->RowText(row);
    // Boxes whose title differs are hidden in the same pass, so the previous topic needs no
    // separate hiding. Two boxes with equal titles would appear together.
    for (const HelpControl& control : controls_)
        if (control.design->kind == HelpControlKind::GroupBox)
            control.widget->setVisible(static_cast<QGroupBox*>(control.widget)->title() == caption);
}

void WindowHelp::ListBoxMainLeft_ExpandRow(int row)
{
    ExpandHelpRowAction(row);
}

void WindowHelp::ListBoxMainLeft_CollapseRow(int row)
{
    CollapseHelpRow(row);
}

void WindowHelp::ExpandHelpRowAction(int row)
{
    if (!list_ || row < 0 || row >= list_->ListCount())
        return;
    const QString tag = list_->RowTag(row);
    // An empty tag marks a plain row, which has nothing to expand.
    if (tag.isEmpty())
        return;
    list_->SetListIndex(row);
    const bool tools = list_->RowText(row) == GroupBox(QStringLiteral("GroupBoxWindowTools"))->title();
    const QStringList captions = tag.split(QLatin1Char(';'));
    for (int child = 0; child < captions.size(); ++child) {
        // Outside the tools folder, or where no button exists for the index, the icon stays null
        // and the row is added without a picture.
        QIcon picture;
        if (tools)
            if (auto* button = ControlAs<QToolButton>(QStringLiteral("BevelButtonToolsHelp"), child))
                picture = button->icon();
        list_->AddChildRow(row, captions[child], picture);
    }
}

void WindowHelp::CollapseHelpRow(int row)
{
    if (!list_ || row < 0 || row >= list_->ListCount())
        return;
    QTreeWidgetItem* folder = list_->Row(row);
    // The folder's children, from the last one up: as many as its tag names.
    const int children = std::min(int(list_->RowTag(row).split(QLatin1Char(';')).size()), folder->childCount());
    // Going backwards keeps the remaining indexes valid. takeChild only detaches the item and
    // hands over its ownership, hence the delete.
    for (int child = children - 1; child >= 0; --child)
        delete folder->takeChild(child);
}

void WindowHelp::ListBoxMainLeft_DoubleClick()
{
    const int row = list_->ListIndex();
    if (row >= 0 && row < list_->ListCount())
        list_->SetExpanded(row, !list_->Expanded(row));
}

bool WindowHelp::ListBoxMainLeft_MouseWheel(int, int deltaY)
{
    // A negative target means there is no row to move to, so the selection stays and a beep
    // sounds.
    const int target = WheelTargetRow(list_->ListIndex(), list_->ListCount(), deltaY);
    if (target < 0)
        QApplication::beep();
    else
        list_->SetListIndex(target);
    return true;
}

bool WindowHelp::StaticTextTerrLink_MouseDown(int, int)
{
    WindowElementsFileEditor::Instance().ShowMeNow();
    return true;
}
