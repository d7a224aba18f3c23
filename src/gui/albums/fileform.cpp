/*
 * Fills the files album, where each entry's picture is an icon chosen by its MIME type. The loader
 * takes only a path and captures nothing, and it finds the type from the stored file. takePicture
 * and afterAdd turn a type into an image through iconFor, which caches one image per type in
 * m_icons. drawCell draws that icon, then the name and note lines that Albums::fileCellLines fits
 * to the cell.
 */
#include "gui/albums/fileform.h"

#include "core/albums/albumcells.h"
#include "core/prefs/texts.h"
#include "gui/albums/albumgrid.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QUrl>

namespace Gorvane {

TFileForm::TFileForm(QWidget *parent) : AlbumForm(AlbumKind::Files, parent)
{
    setObjectName(QStringLiteral("FileForm"));
    grid()->setObjectName(QStringLiteral("FileGrid1"));
}

AlbumForm::PictureLoader TFileForm::pictureLoader() const
{
    return [](const QString &path) {
        LoadedPicture loaded;
        // A file that has gone gets no icon.
        if (QFileInfo::exists(path))
            loaded.mimeType = QMimeDatabase().mimeTypeForFile(path).name();
        return loaded;
    };
}

QImage TFileForm::iconFor(const QString &mimeType)
{
    // Cached by type name, so each type's icon is looked up in the theme only once.
    const auto known = m_icons.constFind(mimeType);
    if (known != m_icons.constEnd())
        return *known;
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    // Tries the type's own theme icon, then its generic one, then the platform's plain file icon,
    // so a type still gets an icon when the theme lacks one.
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    // The pixmap is at most IconSide (48) square, and it is stored as an image so later cells of
    // the same type reuse it.
    const QImage image = icon.pixmap(IconSide, IconSide).toImage();
    m_icons.insert(mimeType, image);
    return image;
}

void TFileForm::takePicture(int index, const LoadedPicture &loaded)
{
    // An empty type, which the loader gives for a missing file, yields a null image, so the cell
    // shows no icon.
    setPicture(index, loaded.mimeType.isEmpty() ? QImage() : iconFor(loaded.mimeType));
}

void TFileForm::afterAdd(int index, const QString &source)
{
    // The icon of the chosen file, whose content may tell its type better than the copy's name.
    setPicture(index, iconFor(QMimeDatabase().mimeTypeForFile(source).name()));
}

QString TFileForm::chooseFileToAdd()
{
    QFileDialog dialog(this, tx("newe_button_hint"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("*.*"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TFileForm::openEntry(const QString &path, const QString &fileName)
{
    Q_UNUSED(fileName)
    if (QFileInfo(path).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TFileForm::drawCell(QPainter &painter, const QRect &cell, int index)
{
    const int w = cell.width();
    const int h = cell.height();
    const QImage icon = picture(index);
    if (!icon.isNull())
        painter.drawImage(QPoint(cell.left() + w / 2 - icon.width(), cell.top() + h / 2 - icon.height()), icon);

    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const AlbumEntry &entry = album().entries().at(index);
    // The line budget is the cell height divided by the line height, with the divisor kept at
    // least 1; widths are measured with the drawing font's metrics, so the wrapping matches what
    // is drawn.
    const Albums::CellLines lines = Albums::fileCellLines(
        entry.fileName, entry.note, h, h / std::max(1, lineHeight),
        [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    int k = 0;
    painter.setPen(QColor(0, 128, 0));
    // Name lines start at the top, and the note continues at the next line index k; each baseline
    // sits at its line's top plus the ascent.
    for (const QString &line : lines.name)
        painter.drawText(QPoint(cell.left() + 4, cell.top() + k++ * lineHeight + metrics.ascent()), line);
    painter.setPen(QColor(0, 0, 255));
    for (const QString &line : lines.note)
        painter.drawText(QPoint(cell.left() + 4, cell.top() + k++ * lineHeight + metrics.ascent()), line);
}

} // namespace Gorvane
