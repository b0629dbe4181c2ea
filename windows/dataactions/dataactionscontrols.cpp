/*
 * Factory functions that create one control each on a given page, name it, set its starting state
 * and place it at fixed coordinates. The page becomes the Qt parent and so deletes the control;
 * callers get a plain pointer to connect or adjust. Starting values are set before the pointer is
 * returned, so no handler of the caller sees them as changes.
 */
#include "windows/dataactions/dataactionscontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

QLabel* MakeLabel(
    QWidget* page, const char* name, const QString& text, const QRect& place, Qt::Alignment alignment, bool wrap)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(QLatin1String(name));
    // Without this Qt guesses the format, and text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    label->setGeometry(place);
    return label;
}

QPushButton* MakeButton(QWidget* page, const char* name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QLatin1String(name));
    // In a dialog, push buttons are otherwise auto-default, and Enter could press one of them
    // while a field is being edited.
    button->setAutoDefault(false);
    button->setGeometry(place);
    return button;
}

QLineEdit* MakeField(QWidget* page, const char* name, const QRect& place)
{
    auto* field = new QLineEdit(page);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(place);
    return field;
}

QCheckBox* MakeCheckBox(QWidget* page, const char* name, const QString& caption, const QRect& place, bool checked)
{
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    box->setGeometry(place);
    return box;
}

QRadioButton* MakeRadio(QWidget* page, const char* name, const QString& caption, const QRect& place)
{
    auto* radio = new QRadioButton(caption, page);
    radio->setObjectName(QLatin1String(name));
    radio->setGeometry(place);
    return radio;
}

QComboBox* MakePopup(QWidget* page, const char* name, const QStringList& rows, const QRect& place)
{
    auto* popup = new QComboBox(page);
    popup->setObjectName(QLatin1String(name));
    // Filling an empty combo box makes its first row current; callers wanting another row or none
    // must set it.
    popup->addItems(rows);
    popup->setGeometry(place);
    return popup;
}

QProgressBar* MakeWheel(QWidget* page, const char* name, const QRect& place)
{
    auto* wheel = new QProgressBar(page);
    wheel->setObjectName(QLatin1String(name));
    // Equal limits of 0 make Qt show a moving busy bar instead of a percentage.
    wheel->setRange(0, 0);
    wheel->setTextVisible(false);
    wheel->setGeometry(place);
    // An explicit hide keeps the bar hidden when the page itself is shown.
    wheel->hide();
    return wheel;
}

void SetIndex(QWidget* control, int index)
{
    control->setProperty("index", index);
}
