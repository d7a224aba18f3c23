/*
 * Loads an animal's thumbnail from its icon or portrait files and offers that lookup as a
 * thumbnail source keyed by register row.
 */
#include "core/reports/thumbnails.h"

#include <QFileInfo>

namespace Gorvane {

QImage LoadThumbnail(QStringView name, const AppPaths &p)
{
    const QString candidates[] = {p.iconFolder + name + QLatin1String(".bmp"),
                                  p.portraitFolder + name + QLatin1String(".jpg"),
                                  p.portraitFolder + name + QLatin1String(".bmp")};
    for (const QString &path : candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        const QImage image(path);
        // A file that exists but cannot be read ends the search; later candidates are not tried.
        if (image.isNull())
            return {};
        return image.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

ChartPaint::ThumbnailSource FileThumbnails(const TAnimalRegister &reg, const AppPaths &p)
{
    // REG is held by reference, so the register must outlive the returned source.
    return [&reg, p](int row) {
        const QStringView name = reg.FieldOf(row, Field::NAM);
        return name.isEmpty() ? QImage() : LoadThumbnail(name, p);
    };
}

} // namespace Gorvane
