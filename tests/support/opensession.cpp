#include "support/opensession.h"

#include "core/register/registersession.h"

#include <QtGlobal>

namespace Gorvane::Testing {

void openRegisterSession()
{
    RegisterSession &session = registerSession();
    const SaveReport saved = SaveStringGrid(animalRegister(), paths().dataFile, currentDataEncoding());
    if (!saved.status || !saved.lossyAnimals.isEmpty())
        qFatal("the test's register cannot be written as it is: %s", qPrintable(saved.status.message()));
    if (Status locked = session.lockDataFolder(); !locked)
        qFatal("%s", qPrintable(locked.message()));
    if (const LoadReport loaded = session.load(); !loaded)
        qFatal("%s", qPrintable(loaded.message()));
}

} // namespace Gorvane::Testing
