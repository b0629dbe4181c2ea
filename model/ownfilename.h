#pragma once

#include <QString>

#include <utility>

// Runs `read`, which takes a part of the open map from a file the user chose, and then gives the map back its
// own name for that part. The file read may belong to another map's set: the map's files stay its own (a part
// that has none yet is named after the map when it is saved), so that a later save never writes into it.
template <typename Read> bool ReadKeepingOwnFileName(QString& ownName, Read&& read)
{
    const QString own = ownName;
    const bool done = std::forward<Read>(read)();
    ownName = own;
    return done;
}
