#pragma once

#include <QString>

// The files of a map set are named after one another ("Map123.txt" gives "BGMap123.bgm"), but the
// game's own sets, copied between file systems, do not always keep the letter case of those names.
// Finds the file a derived path stands for: the path itself when a file is there, otherwise the one
// entry of its folder whose name matches it without regard to ASCII letter case (the first in
// folder order when several do). Empty when there is none, or when the path is empty.
QString FindCompanionFile(const QString& derivedPath);
