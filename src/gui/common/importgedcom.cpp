/*
 * Asks before an import would replace existing animals, runs the import under a busy scope with
 * the progress window, then reports how it ended.
 */
#include "gui/common/importgedcom.h"

#include "core/prefs/texts.h"
#include "core/register/registersession.h"
#include "gui/common/gaugeform.h"
#include "gui/common/saveregister.h"

#include <QMessageBox>

namespace Gorvane::Gui {

bool importGedcomFile(QWidget *parent, const QString &path, TextEncoding charset)
{
    RegisterSession &session = registerSession();
    const TAnimalRegister &reg = session.animals();
    if (!reg.isPlaceholderOnly()) {
        QMessageBox ask(QMessageBox::Question, QString(), tx("msg_import_replace").arg(reg.count()),
                        QMessageBox::Ok | QMessageBox::Cancel, parent);
        ask.setObjectName(QStringLiteral("ImportQuestion"));
        // Cancel is the default, so pressing Enter keeps the register.
        ask.setDefaultButton(QMessageBox::Cancel);
        if (ask.exec() != QMessageBox::Ok)
            return false;
    }
    Gedcom::ImportReport report;
    {
        const BusyScope busy;
        report = session.importGedcom(path, charset, gaugeForm());
    }
    return reportChange(parent, report.status, report.refused, report.lossyAnimals, report.problems);
}

} // namespace Gorvane::Gui
