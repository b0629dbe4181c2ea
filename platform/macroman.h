#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The game's files hold Mac Roman bytes. They stay bytes in the model and the files and become
// text only at the screen, through this one table.
QString MacRomanToString(const QByteArray& bytes);

// Characters that Mac Roman lacks become '?'.
QByteArray StringToMacRoman(const QString& text);

// Case-insensitive comparison of Mac Roman bytes; folds ASCII letters only.
bool EqualsIgnoringAsciiCase(QByteArrayView a, QByteArrayView b);
