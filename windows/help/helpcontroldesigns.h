#pragma once

#include "windows/help/helplayout.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

// How one control of the help window is made: the help window builds its 175 controls from these, in this order.
struct HelpControlDesign {
    QString name;
    int index = -1; // the member's index in its control set; -1 for a plain control
    HelpControlKind kind = HelpControlKind::StaticText;
    QString parent; // the group box or canvas it lies in; empty for the window's content area
    int parentIndex = -1;
    QRect rect; // left, top, width and height in its parent
    const QImage& (*picture)() = nullptr; // a button's icon, a canvas's backdrop
    QString text; // a group box's caption or a text quoted word for word
    QString topicFile; // otherwise: the topic file whose section "name index" holds the text
    int textSize = 0; // design size in points; 0 is the system's size
    bool bold = false;
    bool italic = false;
    bool centred = false;
    bool link = false; // blue and underlined
    QString helpTag;

    // The section of the topic file that holds the text: "StaticTextLimits 4", "EditFieldDesignRules".
    QString Section() const;
};

// The help window's controls in the order they are built.
const std::vector<HelpControlDesign>& HelpControlDesigns();
