#include "app/app.h"

#include <QApplication>
#include <QMainWindow>

int App::Run(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Q7V"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Q7V"));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
