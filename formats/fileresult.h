#pragma once

#include <QString>

// What a reader or writer returns: whether it succeeded and the system's message text (the failure,
// or a warning on success). Readers that build a value return FileResultOf<T>; the caller swaps the
// value in only when ok is true, so the open map is never half-updated.
struct FileResult {
    bool ok = false;
    QString message;

    static FileResult Success(QString warning = {}) { return { true, std::move(warning) }; }
    static FileResult Failure(QString message) { return { false, std::move(message) }; }
};

template <typename T> struct FileResultOf : FileResult {
    T value {};
};
