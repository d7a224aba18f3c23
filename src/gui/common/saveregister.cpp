/*
 * Puts the outcome of register changes in message boxes, and marks long register work as busy in
 * the shared application state.
 */
#include "gui/common/saveregister.h"

#include "core/prefs/texts.h"
#include "gui/common/appstate.h"

#include <QMessageBox>

namespace Gorvane::Gui {

namespace {

const int NamesShown = 20;

QString nameList(const QStringList &names)
{
    // At most 20 names are listed; with 25, the first 20 show and a line of "..." follows.
    QStringList shown = names.mid(0, NamesShown);
    if (names.size() > NamesShown)
        shown.append(QStringLiteral("..."));
    return shown.join(QLatin1Char('\n'));
}

} // namespace

// The previous flag is kept, so a nested scope leaves the outer one still busy when it ends.
BusyScope::BusyScope() : m_wasBusy(appState().busy)
{
    appState().busy = true;
}

BusyScope::~BusyScope()
{
    appState().busy = m_wasBusy;
}

void warnLossyAnimals(QWidget *parent, const QStringList &lossyAnimals)
{
    if (lossyAnimals.isEmpty())
        return;
    QMessageBox::warning(parent, tx("app_name"),
                         tx("msg_lossy_animals") + QLatin1String("\n\n") + nameList(lossyAnimals));
}

bool reportChange(QWidget *parent, const ChangeReport &report)
{
    return reportChange(parent, report.status, report.refused, report.lossyAnimals, report.problems);
}

bool reportChange(QWidget *parent, const Status &status, bool refused, const QStringList &lossyAnimals,
                  const QStringList &problems)
{
    if (!status) {
        // A refused change gets an information box and any other failure an error box; both return
        // false before any warning.
        if (refused)
            QMessageBox::information(parent, tx("app_name"), status.message());
        else
            QMessageBox::critical(parent, tx("app_name"), status.message());
        return false;
    }
    warnLossyAnimals(parent, lossyAnimals);
    // An import may find thousands: the first ones stand for the rest.
    if (!problems.isEmpty())
        QMessageBox::warning(parent, tx("app_name"), problems.mid(0, 20).join(QLatin1Char('\n')));
    return true;
}

} // namespace Gorvane::Gui
