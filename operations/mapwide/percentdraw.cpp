/*
 * Seeds a PercentDraw with 64 bits from the system's random generator.
 */
#include "operations/mapwide/percentdraw.h"

#include <QRandomGenerator>

PercentDraw PercentDraw::System()
{
    return PercentDraw(QRandomGenerator::system()->generate64());
}
