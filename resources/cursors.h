#pragma once

#include <QCursor>

// The program's own tool cursors, numbered as the tools ask for them. Nothing is kept: every call
// draws the cursor anew, which is cheap and happens only when a tool changes.
namespace Cursors {

// The cursor of that number (128 to 162 and 190); a plain cross for a number without a cursor.
QCursor ByNumber(int number);

// Whether the resources hold a cursor of that number.
bool Exists(int number);

// The named accessors stand for the number 40 above their name: cursor150 is cursor 190.
#define Q7V_CURSOR_ACCESSORS(X)                                                                                        \
    X(128)                                                                                                             \
    X(129) X(130) X(131) X(132) X(133) X(134) X(135) X(136) X(137) X(138) X(139) X(140) X(141) X(142) X(143) X(144)    \
        X(145) X(146) X(147) X(148) X(150) X(151) X(152) X(153) X(154) X(155) X(156) X(157) X(158) X(159) X(160)       \
            X(161) X(162)
#define Q7V_CURSOR_ACCESSOR(n) QCursor cursor##n();
Q7V_CURSOR_ACCESSORS(Q7V_CURSOR_ACCESSOR)
#undef Q7V_CURSOR_ACCESSOR

} // namespace Cursors
