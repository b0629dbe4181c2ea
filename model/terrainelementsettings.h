#pragma once

#include <QByteArray>
#include <QRgb>

#include <array>

// The application settings that the terrain element table reads when it colours entries and marks
// explosives. The application keeps them among its settings and hands them to the table's operations.
struct TerrainElementSettings {
    std::array<int, 6> ColoringFaktor { 4, 2, 30, 5, 71, 2 };
    bool ColoringUnknownIndividual = false;
    QRgb ColorUnknown = qRgb(72, 0, 0);
    QRgb ColorNegativ = qRgb(255, 0, 0);
    std::array<QByteArray, 5> MinesIDcategory { QByteArrayLiteral("explo"), QByteArrayLiteral("mine"), {}, {}, {} };
    std::array<QByteArray, 5> MinesIDterrname { QByteArrayLiteral("explo"), QByteArrayLiteral("mine"),
        QByteArrayLiteral("muni"), QByteArrayLiteral("flam"), {} };
    bool AddMinusOne = false; // the reader adds a "not defined" entry for -1 when the file lacks one
};

struct AppSettings;

// The table's share of the application's settings, taken whenever one of them may have changed.
TerrainElementSettings TerrainElementSettingsFrom(const AppSettings& settings);
