/*
 * Lays out the message boxes and reduces each to one yes-or-no answer. The constructors of the
 * concrete boxes place their controls through the Add methods, which also store the buttons and
 * the text label so that the resize rule can move them later. Only a button click writes the
 * answer, so closing a box in another way leaves it false. AddQuestionText() must have run before
 * SetText() or Text(), which use the label without a test.
 */
#include "windows/dialogs/questiondialog.h"

#include "resources/pictures.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>

int QuestionDialog::HeightForText(const QString& text)
{
    if (text.size() < 100)
        return 102;
    if (text.size() <= 200)
        return 160;
    return 210;
}

QuestionDialog::QuestionDialog(int width, int height, QWidget* parent)
    : QDialog(parent)
    , laidOutHeight_(height)
{
    setWindowTitle(QString());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(width, height);
}

QPushButton* QuestionDialog::AddButton(const char* name, const QString& caption, QRect geometry, bool affirmative)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    // Buttons inside a QDialog are auto-default unless told otherwise; without this line Return
    // would press one of them.
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, [this, affirmative] {
        // Stored before the box closes, because accept() and reject() notify listeners at once and
        // these may already ask for Answer().
        answer_ = affirmative;
        if (affirmative)
            accept();
        else
            reject();
    });
    buttons_.append(button);
    return button;
}

QLabel* QuestionDialog::AddQuestionText(QRect geometry)
{
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("StaticTextQuestion"));
    text_->setGeometry(geometry);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextFormat(Qt::PlainText);
    return text_;
}

void QuestionDialog::AddIcon()
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("CanvasIcon"));
    icon->setGeometry(12, 14, 64, 64);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(QPixmap::fromImage(Pictures::imageIconSmall()));
}

void QuestionDialog::SetText(const QString& text)
{
    text_->setText(text);
}

QString QuestionDialog::Text() const
{
    return text_->text();
}

void QuestionDialog::SetBoxHeight(int height)
{
    if (this->height() == height)
        return;
    resize(width(), height);
    // A hidden window gets its resize event only when it is shown, so the rule is applied here
    // directly. If the event has already come, the height matches laidOutHeight_ and this call
    // does nothing.
    ApplyResizeRule();
}

void QuestionDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyResizeRule();
}

void QuestionDialog::ApplyResizeRule()
{
    // only a change of height moves anything: a box shown at its stored height keeps its stored layout
    if (!resizeRule_ || height() == laidOutHeight_)
        return;
    laidOutHeight_ = height();
    // The buttons move first, as the text is then measured down to the first one's new place. For
    // WindowYesNoCancel at height 210 they go to y = 170 and the text becomes 170 - 19 = 151 high.
    // Going back to 160 gives a text height of 101, not the 97 it was made with.
    for (QPushButton* button : buttons_)
        button->move(button->x(), height() - 40);
    if (text_ && !buttons_.isEmpty())
        text_->resize(text_->width(), buttons_.front()->y() - text_->y());
}

WindowYesNoCancel::WindowYesNoCancel(QWidget* parent)
    : QuestionDialog(380, 160, parent)
{
    setObjectName(QStringLiteral("WindowYesNoCancel"));
    AddButton("PushButtonNo", tr("No"), { 151, 120, 69, 20 }, false);
    AddButton("PushButtonYes", tr("Yes"), { 244, 120, 69, 20 }, true);
    AddQuestionText({ 102, 19, 261, 97 });
    AddIcon();
    EnableResizeRule();
}

WindowYesNoUnsavedChanges::WindowYesNoUnsavedChanges(QWidget* parent)
    : QuestionDialog(380, 102, parent)
{
    setObjectName(QStringLiteral("WindowYesNoUnsavedChanges"));
    AddButton("PushButtonNo", tr("Cancel"), { 88, 70, 69, 20 }, false);
    AddButton("PushButtonYes", tr("Continue without saving"), { 180, 70, 180, 20 }, true);
    AddQuestionText({ 102, 19, 261, 46 });
    AddIcon();
}

WindowOkayBox::WindowOkayBox(QWidget* parent)
    : QuestionDialog(380, 102, parent)
{
    setObjectName(QStringLiteral("WindowOkayBox"));
    AddButton("PushButtonOkay", tr("OK"), { 260, 72, 80, 20 }, true);
    AddQuestionText({ 102, 19, 261, 46 });
    AddIcon();
    EnableResizeRule();
}
