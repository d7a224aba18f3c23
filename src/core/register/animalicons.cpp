#include "core/register/animalicons.h"

#include "core/text/textutil.h"

#include <QFileInfo>
#include <QImageReader>

namespace Gorvane {

QString AnimalIconSource(const QString &name, const AppPaths &p)
{
    // A name that is no file name ("a/b", "..") has no picture of its own.
    if (Text::IsBlank(name) || !Text::IsValidFileName(name))
        return {};
    const QString candidates[] = {p.iconFolder + name + QLatin1String(".bmp"),
                                  p.portraitFolder + name + QLatin1String(".jpg"),
                                  p.portraitFolder + name + QLatin1String(".bmp")};
    for (const QString &file : candidates) {
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

QImage LoadAnimalIcon(const QString &name, const AppPaths &p)
{
    const QString source = AnimalIconSource(name, p);
    if (source.isEmpty())
        return {};
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    // The JPEG reader decodes straight at a fraction of the size; the others are read whole and
    // stretched by the reader.
    reader.setScaledSize(QSize(AnimalIconSize, AnimalIconSize));
    QImage icon = reader.read();
    if (icon.isNull())
        return {};
    if (icon.size() != QSize(AnimalIconSize, AnimalIconSize))
        icon = icon.scaled(AnimalIconSize, AnimalIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return icon.convertToFormat(QImage::Format_RGB32);
}

} // namespace Gorvane
