#pragma once

#include "core/startup/paths.h"

#include <QImage>
#include <QString>

namespace Gorvane {

// The side of an animal's icon in the main window's icon list.
inline constexpr int AnimalIconSize = 64;

// The picture an animal's icon is made from: the first file that exists of icon/NAME.bmp,
// foto/NAME.jpg and foto/NAME.bmp, NAME as stored (untrimmed); "" when there is none.
QString AnimalIconSource(const QString &name, const AppPaths &p = paths());

// The animal's icon: its picture stretched to 64 x 64, or a null image when it has no picture
// or the picture cannot be read. JPEG portraits are decoded at reduced size, so a large photo
// costs little more than a small one. Safe to call from worker threads with a copy of the paths.
QImage LoadAnimalIcon(const QString &name, const AppPaths &p = paths());

} // namespace Gorvane
