#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// "Bridges.azp", a game campaign's container of bridge and girder pictures, which the program only reads.
// Little-endian: the entry count N, then N directory entries of 264 bytes (a 256-byte name cut at its first
// zero byte, the absolute offset of the entry's picture and its size, which is not used), then the pictures,
// each a complete 16-bit true-colour TARGA file. Named BRIDGEnn_iii or GIRDERnn_iii, the entries of bridge nn
// take the four places 4 nn to 4 nn + 3 of the picture table: bridge image 0 and 1, girder image 0 and 1.

struct BridgesAzpOptions {
    bool showMessages = true; // report the problems of single entries (those of the file always are)
    bool byName = true; // place each entry by its name, else by its place in the directory
    bool alwaysTopDown = true; // rows top row first whatever the TARGA header says
    QImage::Format format = QImage::Format_RGB32; // of the pictures made
    // The progress window over the pictures: opened with the step count, moved to each slot, closed.
    std::function<void(int steps)> progressStart;
    std::function<void(int step)> progressGo;
    std::function<void()> progressClose;
};

// The bridge whose four pictures now stand in the table, and its mark: "*" for each larger picture, "."
// for each of at most 1 x 1 pixel, in the order of the four places.
struct BridgesAzpMark {
    int bridge = 0;
    QString marker;
};

struct BridgesAzpContents {
    // The image pass ran through every entry; only then do `pictures` and `marks` stand for the file.
    bool completed = false;
    // Indices 0 to 4N: index s - 1 holds the picture of slot s, a null picture where the slot has none.
    // White is every picture's transparent colour.
    std::vector<QImage> pictures;
    std::vector<BridgesAzpMark> marks; // in the order the pictures completed them
    QStringList messages; // each for a message box, in order
};

// Reads the container from its bytes; `fileName` names it in the messages. The entry count is checked
// against the bytes before anything is made for it, and every picture against the bytes before its pixels
// are allocated, so no size in the file can make the reader allocate more than the file could describe.
BridgesAzpContents ReadBridgesAzp(QByteArrayView bytes, const QString& fileName, const BridgesAzpOptions& options);
