/*
 * Builds the scaling form at fixed pixel positions and joins its fields to the scaling rules and
 * the map editor. Recalculation is driven by the mouse pointer, not by typing: when the pointer
 * leaves a field, the three texts go out through Fields(), pass through a free rule function and
 * come back through SetFields(). The Scale button gathers the form into one call to the editor and
 * then, if asked, starts the roof check. The map's size is read from the editor at each use, so
 * the two size labels are for display only. Each use of that size is preceded by a HasMap() test.
 */
#include "windows/dataactions/windowgraphicactions.h"

#include "windows/common/cursorsandclicks.h"
#include "windows/dataactions/dataactionscontrols.h"
#include "windows/dataactions/dataactionseditor.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

WindowGraphicActions& WindowGraphicActions::Instance()
{
    // The lambda calls NewHost() when it runs, not when it is handed over.
    return Built([] { return new WindowGraphicActions(NewHost()); });
}

void WindowGraphicActions::SetEnvironment(DataActionsEditor* editor)
{
    SetHost(editor);
}

WindowGraphicActions::WindowGraphicActions(DataActionsEditor& editor, QWidget* parent)
    : FloatingWindow(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("WindowGraphicActions"));
    setWindowTitle(QStringLiteral("Graphic actions"));
    // The size is set in pixels rather than points because the controls sit in pixel rectangles;
    // the child controls inherit this font.
    QFont design = font();
    design.setPixelSize(12);
    setFont(design);
    setFixedSize(540, 362);
    CreateControls();
}

void WindowGraphicActions::CreateControls()
{
    tabPanel_ = new QTabWidget(this);
    tabPanel_->setObjectName(QStringLiteral("TabPanelActions"));
    // Leaves 10 pixels at the left and right (10 + 520 + 10 = 540) and 4 at the top and bottom (4
    // + 354 + 4 = 362), so a new window size needs new numbers here too.
    tabPanel_->setGeometry(10, 4, 520, 354);
    // Made without a parent because addTab() hands the page to the tab panel, which then owns it.
    auto* page = new QWidget;
    tabPanel_->addTab(page, QStringLiteral("Scaling graphics only"));

    MakeLabel(page, "StaticTextMapScale", QStringLiteral("New BGM width and height to be scaled to:"), QRect(10, 8, 400, 22));
    MakeLabel(page, "StaticTextScaleOldWidth", QStringLiteral("actual width (in pixels):"), QRect(10, 36, 220, 20));
    // Starts empty; ActivateAction() fills this label and the one for the height once a map is
    // there.
    actualWidth_ = MakeLabel(page, "StaticTextScaleActualWidth", QString(), QRect(10, 56, 220, 22));
    MakeLabel(page, "StaticTextScaleOldHeight", QStringLiteral("actual height (in pixels):"), QRect(10, 86, 220, 20));
    actualHeight_ = MakeLabel(page, "StaticTextScaleActualHeight", QString(), QRect(10, 106, 220, 22));
    MakeLabel(page, "StaticTextScaleWidth", QStringLiteral("new width to be set (in pixels):"), QRect(260, 36, 246, 20));
    width_ = MakeField(page, "EditFieldWidth", QRect(260, 56, 96, 22));
    MakeLabel(page, "StaticTextScaleHeight", QStringLiteral("new height to be set (in pixels):"), QRect(260, 86, 246, 20));
    height_ = MakeField(page, "EditFieldHeight", QRect(260, 106, 96, 22));
    MakeLabel(page, "StaticTextScaleFactor", QStringLiteral("new scaling factor (percentage):"), QRect(260, 136, 246, 20));
    factor_ = MakeField(page, "EditFieldScaleFactor", QRect(260, 156, 66, 22));
    MakeLabel(page, "StaticTextScalePercentage", QStringLiteral("%"), QRect(330, 156, 20, 22));

    MakeLabel(page, "StaticTextMapScaleNewColorDepth", QStringLiteral("Color depth:"), QRect(10, 188, 90, 22));
    depth_[0] = MakeRadio(page, "RadioButtonColorDepthScale", QStringLiteral("16 bit"), QRect(104, 188, 76, 22));
    depth_[1] = MakeRadio(page, "RadioButtonColorDepthScale", QStringLiteral("24 bit"), QRect(184, 188, 76, 22));
    // Both buttons carry the same object name, so the index is what tells them apart. The order
    // matters as well: ActionScale() looks only at depth_[1], the 24 bit button.
    for (int index = 0; index < 2; ++index)
        SetIndex(depth_[index], index);
    depth_[0]->setChecked(true);
    MakeLabel(page, "StaticTextDepthHint1", QStringLiteral("(during calculation)"), QRect(10, 208, 200, 18));

    MakeLabel(page, "StaticTextMapScaleApplyTo", QStringLiteral("Apply to:"), QRect(10, 234, 90, 22));
    bgm_ = MakeCheckBox(page, "CheckBoxScaleBGM", QStringLiteral("BGM"), QRect(104, 234, 76, 22), true);
    shadows_ = MakeCheckBox(page, "CheckBoxScaleShadow", QStringLiteral("Shadows"), QRect(184, 234, 90, 22), true);
    trunks_ = MakeCheckBox(page, "CheckBoxScaleTrunks", QStringLiteral("Trunks"), QRect(278, 234, 80, 22), true);
    roofs_ = MakeCheckBox(page, "CheckBoxScaleRoof", QStringLiteral("Roofs"), QRect(104, 256, 76, 22), true);
    bridges_ = MakeCheckBox(page, "CheckBoxScaleBridge", QStringLiteral("Bridges"), QRect(184, 256, 90, 22), false);
    // The user cannot change this box, yet ActionScale() still reads it, so the bridge flag passed
    // on is the one set at creation.
    bridges_->setEnabled(false);

    MakeLabel(page, "StaticTextMapScaleGenNew", QStringLiteral("Generate:"), QRect(10, 282, 90, 22));
    checkRoofs_ = MakeCheckBox(page, "CheckBoxScaleCheckRoof", QStringLiteral("Check roofs"), QRect(104, 282, 120, 22), true);
    MakeLabel(page, "StaticTextScaleHintWidth", QStringLiteral("(will always set width = visible width)"),
        QRect(104, 302, 260, 18));
    scale_ = MakeButton(page, "PushButtonScaleMap", QStringLiteral("Scale"), QRect(380, 290, 96, 28));
    wheel_ = MakeWheel(page, "ProgressWheelScaleMap", QRect(482, 296, 16, 16));

    // The filter goes on exactly those widgets that eventFilter() compares against; a further
    // field needs an entry in both places.
    for (QWidget* watched : { static_cast<QWidget*>(width_), static_cast<QWidget*>(height_),
             static_cast<QWidget*>(factor_), static_cast<QWidget*>(scale_) })
        watched->installEventFilter(this);
    connect(scale_, &QPushButton::clicked, this, [this] { ActionScale(); });
}

void WindowGraphicActions::ShowMeNow()
{
    show();
    raise();
    activateWindow();
    // Called directly because a window that is already active gets no ActivationChange, and its
    // labels would keep an older size. When activation does follow, the second run only rewrites
    // the same two labels.
    ActivateAction();
}

void WindowGraphicActions::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives on losing the focus as well as on gaining it; the second test keeps
    // only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ActivateAction();
}

bool WindowGraphicActions::eventFilter(QObject* watched, QEvent* event)
{
    // The field just left decides the direction: after width or height the whole set is checked
    // again, after the percentage the other two fields are derived from it.
    if (event->type() == QEvent::Leave) {
        if (watched == width_ || watched == height_)
            CheckScalingFactor();
        else if (watched == factor_)
            ApplyFactor();
    }
    // Catches texts typed while the pointer was never over the field, for instance after moving
    // there with Tab: no Leave event came, so the fields are brought into line before the click.
    if (event->type() == QEvent::Enter && watched == scale_)
        CheckScalingFactor();
    // The event is passed on and not swallowed, so the watched widgets keep their own hover
    // behaviour.
    return QWidget::eventFilter(watched, event);
}

ScalingFields WindowGraphicActions::Fields() const
{
    // Hands over the texts exactly as typed; reading them as numbers is left to the rule
    // functions.
    return ScalingFields { width_->text(), height_->text(), factor_->text() };
}

void WindowGraphicActions::SetFields(const ScalingFields& fields)
{
    // a field is written only when its text changes, so the cursor stays where the user left it
    if (width_->text() != fields.width)
        width_->setText(fields.width);
    if (height_->text() != fields.height)
        height_->setText(fields.height);
    if (factor_->text() != fields.factor)
        factor_->setText(fields.factor);
}

void WindowGraphicActions::ActivateAction()
{
    // Without a map the labels keep their last text.
    if (!editor_.HasMap())
        return;
    actualWidth_->setText(QString::number(editor_.MapPixelWidth()));
    actualHeight_->setText(QString::number(editor_.MapPixelHeight()));
}

void WindowGraphicActions::CheckScalingFactor()
{
    // The leading :: is needed: inside this class the plain name finds the member without
    // parameters and hides the free function of the same name.
    if (editor_.HasMap())
        SetFields(::CheckScalingFactor(Fields(), editor_.MapPixelWidth(), editor_.MapPixelHeight()));
}

void WindowGraphicActions::ApplyFactor()
{
    if (!editor_.HasMap())
        return;
    // An empty result leaves all three fields as the user typed them.
    if (const std::optional<ScalingFields> fields
        = ApplyScalingFactor(Fields(), editor_.MapPixelWidth(), editor_.MapPixelHeight()))
        SetFields(*fields);
}

void WindowGraphicActions::ActionScale()
{
    // The five part flags are matched by position and are all bool, so two swapped entries would
    // compile unnoticed. Keep them in the order of ScaleParts.
    const ScaleCall call = GatherScale(Fields(), depth_[1]->isChecked(),
        ScaleParts { bgm_->isChecked(), shadows_->isChecked(), trunks_->isChecked(), roofs_->isChecked(),
            bridges_->isChecked() });
    if (!editor_.HasMap())
        return;
    // Painted at once, since show() alone would leave the painting to the event loop, which gets
    // control back only after this method ends.
    wheel_->show();
    wheel_->repaint();
    {
        // The braces end the waiting scope right after the scaling, before the wheel is hidden and
        // the roof check starts.
        WaitingCursorScope waiting;
        // the old size is always the map's pixel size; a size below 1 is the editor's to refuse
        editor_.ScalingGraphics(
            editor_.MapPixelWidth(), editor_.MapPixelHeight(), call.newWidth, call.newHeight, call.depth, call.mask);
    }
    wheel_->hide();
    // Depends only on its own box, so the check also runs when "Roofs" was left out of the
    // scaling. It must follow the scaling call to look at the result.
    if (checkRoofs_->isChecked())
        editor_.RoofCheckLogicalIntegrityAction();
}
