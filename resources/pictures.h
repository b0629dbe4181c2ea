#pragma once

#include "resources/picturelist.h"

#include <QImage>
#include <QString>

// The program's fixed pictures, each reached through the accessor of its name
// (Pictures::imageIconSmall()). The first call draws the picture from the program's resources and
// keeps it; every later call returns the same object, so a caller may tell which picture a control
// shows by comparing addresses (or QImage::cacheKey()). Transparent pictures come as ARGB32 whose
// pure white pixels have alpha 0 and keep their white colour, so code that recolours "every pixel
// that is not white" leaves the see-through pixels alone.
namespace Pictures {

#define Q7V_PICTURE_ACCESSOR(name, number, transparent) const QImage& name();
Q7V_PICTURES(Q7V_PICTURE_ACCESSOR)
#undef Q7V_PICTURE_ACCESSOR

// The picture with that resource number; a null image for a number that holds none.
const QImage& ByNumber(int number);

// The picture's name for its number, empty for a number that holds none.
QString NameOf(int number);

bool IsTransparent(int number);

} // namespace Pictures

// Makes the program's resources reachable; the picture and cursor accessors call it themselves.
void InitResources();
