// gorvane: the desktop program.

#include "core/startup/singleinstance.h"
#include "gui/main/animals.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    // The embedded browser shares its drawing contexts between windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt needs the attribute set above before the QApplication object exists.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gorvane"));

    Gorvane::SingleInstanceGuard guard;
    // A second start only shows the message and ends with exit code 0.
    if (!guard.acquire()) {
        QMessageBox box(QMessageBox::NoIcon, QLatin1String(Gorvane::AlreadyStartedCaption),
                        QLatin1String(Gorvane::AlreadyStartedMessage), QMessageBox::Ok);
        box.exec();
        return 0;
    }

    Gorvane::TAnimals animals;
    // Ends with 1 before any window is shown when startup does not succeed.
    if (!animals.startedUp())
        return 1;
    animals.show();
    return app.exec();
}
