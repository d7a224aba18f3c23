#include "gui/common/saveregister.h"

#include "core/prefs/texts.h"
#include "core/register/datafile.h"
#include "core/startup/paths.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace Gorvane::Gui {

namespace {

const int NamesShown = 20;

} // namespace

Status saveRegister(QWidget *parent)
{
    const bool wasBusy = appState().busy;
    appState().busy = true;
    const SaveReport report = SaveStringGrid(animalRegister(), paths().dataFile, currentDataEncoding(), gaugeForm());
    appState().busy = wasBusy;
    if (!report.status) {
        QMessageBox::critical(parent, tx("app_name"), report.status.message());
        return report.status;
    }
    if (!report.lossyAnimals.isEmpty()) {
        QStringList names = report.lossyAnimals.mid(0, NamesShown);
        if (report.lossyAnimals.size() > NamesShown)
            names.append(QStringLiteral("..."));
        QMessageBox::warning(parent, tx("app_name"),
                             QCoreApplication::translate("Gorvane::Gui", "The code page of the data file cannot hold "
                                                         "every character of these animals; they were saved with "
                                                         "\"?\" in place of those characters:")
                                 + QLatin1String("\n\n") + names.join(QLatin1Char('\n')));
    }
    return {};
}

} // namespace Gorvane::Gui
