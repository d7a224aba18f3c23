#pragma once

#include "core/register/registersession.h"

class QWidget;

namespace Gorvane::Gui {

// Tells the user how a change of the register ended: a refusal or a failure in a message box
// (the register and the files are as they were), the animals whose text the ANSI code page
// could not hold in a warning, and per-animal files that could not be deleted. True when the
// change was saved.
bool reportChange(QWidget *parent, const ChangeReport &report);
// The same for an outcome told in its parts (a GEDCOM import's report).
bool reportChange(QWidget *parent, const Status &status, bool refused, const QStringList &lossyAnimals,
                  const QStringList &problems);

// Names LOSSYANIMALS in a warning, when there are any.
void warnLossyAnimals(QWidget *parent, const QStringList &lossyAnimals);

// Marks a long operation on the register for its whole scope, so that commands that would
// change the register wait (the progress window keeps the windows live meanwhile).
class BusyScope
{
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool m_wasBusy;
};

} // namespace Gorvane::Gui
