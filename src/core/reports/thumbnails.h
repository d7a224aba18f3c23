#pragma once

#include "core/register/animalregister.h"
#include "core/reports/chartpaint.h"
#include "core/startup/paths.h"

#include <QImage>
#include <QString>

namespace Gorvane {

// An animal's 64 x 64 thumbnail read from its files as the main window's icon list is filled:
// the first that exists of its icon bitmap, its portrait JPEG and its portrait bitmap, stretched
// to 64 x 64. NAME is used as stored, spaces included. Null when there is none or it cannot be
// read.
QImage LoadThumbnail(QStringView name, const AppPaths &p = paths());

// Thumbnails read from the files of REG's animals when asked for, for drawing without the
// main window's icon list.
ChartPaint::ThumbnailSource FileThumbnails(const TAnimalRegister &reg, const AppPaths &p = paths());

} // namespace Gorvane
