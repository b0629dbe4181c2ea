#pragma once

#include "operations/elevation/elevationselection.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TerrainElementListClass;

// The questions of the map-wide fill, add, multiply, terrain erase and auto-coding commands, as texts without
// widgets. Values are named as the other map-wide questions name them (TerrainNameSuffix).

// What the map-wide terrain command does: an old value at or below -2147483647 is none given; a category wins
// over an old value.
enum class TerrainEraseKind { Fill, Replace, ReplaceByCategory };
TerrainEraseKind EraseTerrainKind(std::int32_t oldValue, const QByteArray& category);

QString EraseTerrainQuestion(std::int32_t newValue, std::int32_t oldValue, const QByteArray& category, int percent,
    const TerrainElementListClass* table);

enum class ElevationCommand { Fill, Add, Multiply };
// The question for the number given as text: the entire map when both bounds are open, whatever the mode;
// else the terrain value form in mode 10, else the elevation range form.
QString ElevationCommandQuestion(ElevationCommand command, const QString& number, const ElevationSelection& selection);
// A factor in its default decimal form.
QString FactorText(double factor);

QString AutoCodeTerrainQuestion();
