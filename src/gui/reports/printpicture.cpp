/*
 * Shows the print dialog with the page turned to the picture's shape. Once the dialog is
 * confirmed, it prints through PrintPicture under the busy cursor and shows any failing Status in
 * a critical message box. The QImage overload draws the image into the target rectangle given to
 * the painter callback.
 */
#include "gui/reports/printpicture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace Gorvane::Gui {

bool PrintPictureWithDialog(QWidget *parent, const QSize &pictureSize, const PicturePainter &paint, int percent)
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog offers the page turned to the picture's shape; the user may turn it back.
    printer.setPageOrientation(PictureOrientation(pictureSize));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status status = PrintPicture(printer, pictureSize, paint, percent);
    // The cursor is restored before any message box, so the box never appears under the busy
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!status) {
        QMessageBox::critical(parent, QString(), status.message());
        return false;
    }
    return true;
}

bool PrintPictureWithDialog(QWidget *parent, const QImage &picture, int percent)
{
    return PrintPictureWithDialog(
        parent, picture.size(), [&picture](QPainter &painter, const QRect &target) { painter.drawImage(target, picture); },
        percent);
}

} // namespace Gorvane::Gui
