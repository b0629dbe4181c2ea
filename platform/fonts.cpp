/*
 * Adds an entry to Qt's application-wide font substitution table.
 */
#include "platform/fonts.h"

#include <QFont>
#include <QStringList>

void UseProgramFonts()
{
    QFont::insertSubstitutions(QStringLiteral("Helvetica"), { QStringLiteral("DejaVu Sans") });
}
