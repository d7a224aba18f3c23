#pragma once

#include "core/reports/pictureprint.h"

#include <QImage>
#include <QSize>

class QWidget;

namespace Gorvane::Gui {

// Print with the print dialog, which offers the page turned to the picture's shape: when
// confirmed, one page with the picture fitted to it and scaled by PERCENT, under the busy cursor. A failure is shown to the user. True when printed.
// The trees, the calendar and the photo viewer print this way.
bool PrintPictureWithDialog(QWidget *parent, const QSize &pictureSize, const PicturePainter &paint,
                            int percent = 100);
bool PrintPictureWithDialog(QWidget *parent, const QImage &picture, int percent = 100);

} // namespace Gorvane::Gui
