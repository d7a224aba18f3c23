/*
 * Runs a save-as dialog limited to .bmp files and hands the chosen path to the caller's save
 * function, showing a failed Status in an error box.
 */
#include "gui/common/savebitmap.h"

#include "core/prefs/texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace Gorvane::Gui {

void saveBitmapAs(QWidget *parent, const QString &suggested, const QString &dialogName,
                  const std::function<Status(const QString &path)> &save)
{
    QFileDialog dialog(parent, tx("save_button_hint"));
    if (!dialogName.isEmpty())
        dialog.setObjectName(dialogName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.selectFile(suggested);
    // A cancelled dialog or no chosen file ends without calling SAVE.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status status = save(dialog.selectedFiles().constFirst());
    // The cursor is restored before any error box opens.
    QApplication::restoreOverrideCursor();
    if (!status)
        QMessageBox::critical(parent, QString(), status.message());
}

} // namespace Gorvane::Gui
