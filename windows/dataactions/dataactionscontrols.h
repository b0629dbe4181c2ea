#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

// Controls of the data actions and graphic actions windows, made on a tab page at their place, named as the
// design names them. A member of a control array carries its index in the property "index".
QLabel* MakeLabel(QWidget* page, const char* name, const QString& text, const QRect& place,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false);
QPushButton* MakeButton(QWidget* page, const char* name, const QString& caption, const QRect& place);
QLineEdit* MakeField(QWidget* page, const char* name, const QRect& place);
QCheckBox* MakeCheckBox(QWidget* page, const char* name, const QString& caption, const QRect& place, bool checked);
QRadioButton* MakeRadio(QWidget* page, const char* name, const QString& caption, const QRect& place);
QComboBox* MakePopup(QWidget* page, const char* name, const QStringList& rows, const QRect& place);
// An indeterminate busy indicator, hidden until a run shows it.
QProgressBar* MakeWheel(QWidget* page, const char* name, const QRect& place);
void SetIndex(QWidget* control, int index);
