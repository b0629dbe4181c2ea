#pragma once

// For the screenshot runs, which look at the program on a real display.

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

// Lets the program handle its events for a while, so windows and menus are drawn before a shot.
inline void Wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Saves the whole screen as `name` in `folder`.
inline bool Shot(const QString& folder, const QString& name)
{
    return QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name);
}
