/*
 * Asks for the map type and returns it as a number, with -1 for no decision. The constructor
 * builds the controls once with no type selected; Prepare() then fills in one file's case and is
 * to be called before each showing, since it also clears the previous answer. The two button
 * handlers set the answer before closing the dialog, and the caller reads it through Answer().
 */
#include "windows/dialogs/windowaskformaptype.h"

#include "resources/pictures.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

WindowAskForMapType::WindowAskForMapType(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WindowAskForMapType"));
    setWindowTitle(tr("Map-type identification problem when loading map file"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(500, 208);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("CanvasIcon"));
    icon->setGeometry(12, 14, 64, 64);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(QPixmap::fromImage(Pictures::imageIconSmall()));

    problem_ = new QLabel(tr("Expected file format does not fit to the file format found in the file"), this);
    problem_->setObjectName(QStringLiteral("StaticTextProblem"));
    problem_->setGeometry(90, 12, 383, 74);
    problem_->setWordWrap(true);
    problem_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text contains a file name, which must appear literally even if it looks like markup.
    problem_->setTextFormat(Qt::PlainText);

    ve2_ = new QRadioButton(tr("Varnhold 2"), this);
    ve2_->setObjectName(QStringLiteral("RadioButtonVE2"));
    ve2_->setGeometry(125, 114, 300, 20);
    vh3_ = new QRadioButton(tr("VH3 / VH4 / VH5 or newer"), this);
    vh3_->setObjectName(QStringLiteral("RadioButtonVH3"));
    vh3_->setGeometry(125, 139, 300, 20);
    auto* group = new QButtonGroup(this);
    group->addButton(ve2_);
    group->addButton(vh3_);

    auto* question = new QLabel(tr("Use this data format for loading the file:"), this);
    question->setObjectName(QStringLiteral("StaticTextQuestion"));
    question->setGeometry(125, 90, 348, 20);

    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("PushButtonCancel"));
    cancel->setGeometry(166, 173, 69, 20);
    cancel->setAutoDefault(false);
    auto* load = new QPushButton(tr("Load"), this);
    load->setObjectName(QStringLiteral("PushButtonLoad"));
    load->setGeometry(274, 173, 69, 20);
    load->setDefault(true);

    connect(cancel, &QPushButton::clicked, this, [this] {
        answer_ = -1;
        reject();
    });
    connect(load, &QPushButton::clicked, this, [this] {
        // With neither button on, which is the state before Prepare(), Load also gives -1, so an
        // accepted dialog alone does not prove that a type was chosen.
        answer_ = ve2_->isChecked() ? 2 : vh3_->isChecked() ? 3 : -1;
        accept();
    });
}

QString WindowAskForMapType::TypeName(int mapType)
{
    return mapType == 2 ? QStringLiteral("VE2") : QStringLiteral("VH3/4/5 or newer");
}

QString WindowAskForMapType::ProblemText(const QString& fileName, int expectedType, int foundType)
{
    const QString quote = QStringLiteral("\"");
    // Joined with + rather than filled in by arg(), so a file name containing "%1" stays as it is.
    return QStringLiteral("File: ") + quote + fileName + quote + QStringLiteral(".  Expected map type was ") + quote
        + TypeName(expectedType) + quote + QStringLiteral(". But file is identified as of type ") + quote
        + TypeName(foundType) + quote + QStringLiteral(". Make a decision!");
}

// Any expected type other than 2 preselects the newer layout; the found type affects only the
// text.
void WindowAskForMapType::Prepare(const QString& fileName, int expectedType, int foundType)
{
    (expectedType == 2 ? ve2_ : vh3_)->setChecked(true);
    // Escape and the close box bypass the Cancel handler, so they report -1 only because of this
    // reset.
    answer_ = -1;
    problem_->setText(ProblemText(fileName, expectedType, foundType));
}
