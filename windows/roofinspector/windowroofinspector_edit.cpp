// The roof inspector's fields: what typing does, the write-back into the map's roof, the arrows and the badge.

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/common/picturecanvas.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/roofinspector/windowroofinspector.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Takes a snapshot of the controls. The texts go in unparsed, so reading and limiting the numbers
// is left to the functions that receive the form.
RoofInspectorForm WindowRoofInspector::FormFromControls() const
{
    RoofInspectorForm form;
    form.left = EditFieldLeft->text();
    form.top = EditFieldTop->text();
    form.width = EditFieldWidth->text();
    form.height = EditFieldHeight->text();
    form.visibleWidth = EditFieldVisibleWidth->text();
    // EditFieldVX sets the number of passes, so the VY fields and the form's two arrays must hold
    // at least as many entries.
    for (std::size_t i = 0; i < EditFieldVX.size(); ++i) {
        form.vx[i] = EditFieldVX[i]->text();
        form.vy[i] = EditFieldVY[i]->text();
    }
    form.vertexCount = EditFieldNumberOfVertices->text();
    form.imageCount = EditFieldImageCount->text();
    form.exterior = { CanvasExt->Picture(), keepsRoofsOwn_[0], CanvasExt->size() };
    form.interior = { CanvasInt->Picture(), keepsRoofsOwn_[1], CanvasInt->size() };
    return form;
}

void WindowRoofInspector::EditField_GotFocus()
{
    // The canvas selection goes; the field keeps the focus it has just taken.
    mySetFocusToCanvasMethod(nullptr);
}

void WindowRoofInspector::EditField_TextChange()
{
    // Filling the fields from a roof changes their texts as well, and that must not count as an
    // edit by the user.
    if (myWeAreInTextFieldFillingProcess)
        return;
    MarkChangesMade();
}

// The common end of edits to the working copy or the fields. It may run repeatedly, since it sets
// states rather than toggling them.
void WindowRoofInspector::MarkChangesMade()
{
    thisChangesMade = true;
    StaticTextChangesMade->setVisible(thisChangesMade);
    // Without an editor map there is no roof to write back to, so the button stays off although
    // changes are marked.
    PushButtonWriteBack->setEnabled(Host() && Host()->Map());
    SetWindowModified(this, thisChangesMade);
    CheckForLogicalIntegrity(myActualRoof ? &*myActualRoof : nullptr);
}

void WindowRoofInspector::StoreDatasBackToRoof(RoofCoordinatesClass* roof)
{
    if (!roof)
        return;
    RoofInspectorForm form = FormFromControls();
    // The form is passed to be changed: a count outside its limits comes back corrected in its
    // text, and the flags in the result say which field has to show it.
    const RoofFormStored stored = StoreFormIntoRoof(form, *roof, Pictures::imageYouCanInsert());
    // a count held within its limits shows what was stored
    if (stored.vertexCountRewritten)
        EditFieldNumberOfVertices->setText(form.vertexCount);
    if (stored.imageCountRewritten)
        EditFieldImageCount->setText(form.imageCount);
}

// Stores the fields in the map's roof itself, unlike WorkingCopyCommand, which stores them in the
// working copy. If ShownMapRoof finds none, nothing is stored and the change mark stays.
void WindowRoofInspector::StoreDatasBackToWindowEditorRoof()
{
    RoofCoordinatesClass* roof = ShownMapRoof();
    if (!roof)
        return;
    // The duplicate has to be made before the store, while the roof still holds its old values.
    Host()->KeepRoofUndo(*roof, roof->Duplicate());
    StoreDatasBackToRoof(roof);
    Host()->RoofsChanged();
    // Cleared after the store, so that a count field rewritten on the way cannot leave the mark
    // set.
    thisChangesMade = false;
    StaticTextChangesMade->hide();
    SetWindowModified(this, false);
}

void WindowRoofInspector::PushButtonWriteBack_Action()
{
    StoreDatasBackToWindowEditorRoof();
    // The button comes on again with the next MarkChangesMade.
    PushButtonWriteBack->setEnabled(false);
}

void WindowRoofInspector::CheckBoxJump_Action()
{
    settings_.gRoofJumpWhenSelecting = CheckBoxJump->isChecked();
}

void WindowRoofInspector::LittleArrowsPressedDownAction()
{
    MapClass* map = Host() ? Host()->Map() : nullptr;
    if (!map)
        return;
    const RoofCoordinatesClass* highlighted = Host()->HighlightedRoof();
    // The step starts from the roof highlighted in the editor, which need not be the one shown
    // here. With none highlighted, the start index is absent.
    const RoofStep step = RoofStepDown(map->RoofCount,
        highlighted ? std::optional<int>(map->GetRoofIndex(highlighted)) : std::nullopt, myActualRoof.has_value());
    GoToRoof(step);
}

void WindowRoofInspector::LittleArrowsPressedUpAction()
{
    MapClass* map = Host() ? Host()->Map() : nullptr;
    if (!map)
        return;
    const RoofCoordinatesClass* highlighted = Host()->HighlightedRoof();
    GoToRoof(
        RoofStepUp(map->RoofCount, highlighted ? std::optional<int>(map->GetRoofIndex(highlighted)) : std::nullopt));
}

// Carries out a step worked out by RoofStepDown or RoofStepUp. Host and its map are used
// unchecked, so callers must have tested both, as the two arrow actions do.
void WindowRoofInspector::GoToRoof(const RoofStep& step)
{
    if (step.kind == RoofStep::Beep)
        Host()->Beep();
    if (step.kind != RoofStep::Go)
        return;
    MapClass* map = Host()->Map();
    RoofCoordinatesClass* roof = map->GetRoof(step.index);
    // Comes before the null check, so an index without a roof is still passed on as a null
    // highlight.
    Host()->HighlightRoof(roof);
    if (!roof)
        return;
    FillWithData(map->Roof.First(), step.index, map->RoofCount, map->MapType);
    if (CheckBoxJump->isChecked())
        Host()->JumpToRoofOrBridge(roof->Left, roof->Top);
}

bool WindowRoofInspector::StaticTextError_MouseDown()
{
    // Lying outside the map takes precedence: a roof with both problems gets this message and not
    // the one about widths.
    if (thisRoofIsOutsideMap)
        TellUser(QStringLiteral("All coordinates of this roof (rectangle and vertices) are laying outside of the map. "
                                "It might be usefull to deleted this roof."));
    else
        TellUser(QStringLiteral(
            "Vozar2-error means: look for the value \"Visible width\" vs \"Width\". \"Visible width\" must be always "
            "smaller or equal than \"Width\". Please use the Roof-Action \"Compensate Vozar2-error\" to correct this "
            "error. Error warning will disappear only after saving your changes by pressing the button \"Store "
            "changes back\"."));
    return false;
}
