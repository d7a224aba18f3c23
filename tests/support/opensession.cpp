/*
 * Writes the register a test built to the data file, switches the setting to UTF-8 and writes it
 * again when the first save reports animals whose letters were lost, then locks the data folder
 * and loads the file back; any failure stops the test run.
 */
#include "support/opensession.h"

#include "core/prefs/settings.h"
#include "core/register/registersession.h"

#include <QtGlobal>

namespace Gorvane::Testing {

void openRegisterSession()
{
    RegisterSession &session = registerSession();
    SaveReport saved = SaveStringGrid(animalRegister(), paths().dataFile, currentDataEncoding());
    if (saved.status && !saved.lossyAnimals.isEmpty()) {
        // Letters the ANSI code page cannot hold: the test's register is kept in UTF-8.
        settings().dataEncoding = QStringLiteral("UTF8");
        saved = SaveStringGrid(animalRegister(), paths().dataFile, currentDataEncoding());
    }
    if (!saved.status)
        qFatal("the test's register cannot be written as it is: %s", qPrintable(saved.status.message()));
    if (Status locked = session.lockDataFolder(); !locked)
        qFatal("%s", qPrintable(locked.message()));
    if (const LoadReport loaded = session.load(); !loaded)
        qFatal("%s", qPrintable(loaded.message()));
}

} // namespace Gorvane::Testing
