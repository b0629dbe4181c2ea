#pragma once

#include "model/terrainelementsettings.h"

#include <QByteArrayView>
#include <QRgb>

// The rules by which an element's attributes follow from its name and category. Texts compare with
// ASCII letter case folded; other bytes compare as they are.

bool EqualsAsciiCaseless(QByteArrayView a, QByteArrayView b);
bool ContainsAsciiCaseless(QByteArrayView text, QByteArrayView word);

// The false colour of an element without one of its own, from its place in the table and its
// category. The rule repeats every 255 places.
QRgb DerivedElementColour(int place, QByteArrayView category, const std::array<int, 6>& factors);

// A tree by name: it holds the layout's tree word or "CONIFER", and never "STREET" (which holds the
// letters of "TREE"). An empty tree word marks nothing.
bool IsTreeElementName(QByteArrayView name, QByteArrayView treeWord);

// Explosive when the category holds one of the mine category words, or else the name one of the
// mine name words; empty words never match.
bool IsExplosiveElement(QByteArrayView name, QByteArrayView category, const TerrainElementSettings& settings);
