/*
 * Maps each album kind to its folder, list file name, cell side, accepted extensions, stored name
 * and text keys. Every switch sends Files past its end to the statement that follows, so any value
 * other than Photos or Videos gets the files album's answer.
 */
#include "core/albums/albumkind.h"

#include <QStringList>

namespace Gorvane::Albums {

QString kindFolder(AlbumKind kind, const AppPaths &p)
{
    switch (kind) {
    case AlbumKind::Photos: return p.photoAlbumFolder;
    case AlbumKind::Videos: return p.videoAlbumFolder;
    case AlbumKind::Files: break;
    }
    return p.filesAlbumFolder;
}

QString listFileName(AlbumKind kind)
{
    switch (kind) {
    case AlbumKind::Photos: return QLatin1String(FileNames::PhotoAlbumList);
    case AlbumKind::Videos: return QLatin1String(FileNames::VideoAlbumList);
    case AlbumKind::Files: break;
    }
    return QLatin1String(FileNames::FilesAlbumList);
}

int cellSide(AlbumKind kind)
{
    return kind == AlbumKind::Files ? 128 : 200;
}

bool accepts(AlbumKind kind, const QString &ext)
{
    static const QStringList photos = {QStringLiteral(".jpg"), QStringLiteral(".jpeg")};
    static const QStringList videos = {QStringLiteral(".avi"), QStringLiteral(".mpg"), QStringLiteral(".mov"),
                                       QStringLiteral(".wmv"), QStringLiteral(".mp4"), QStringLiteral(".mp3"),
                                       QStringLiteral(".wav")};
    switch (kind) {
    // contains() compares exactly, so ".JPG" is not taken; Album::add lowers the extension's case
    // before asking.
    case AlbumKind::Photos: return photos.contains(ext);
    case AlbumKind::Videos: return videos.contains(ext);
    case AlbumKind::Files: break;
    }
    return true;
}

QString storedName(AlbumKind kind, const QString &base, const QString &ext)
{
    // A photo's own extension is dropped, so "Rex.jpeg" and "Rex.jpg" are both stored as
    // "Rex.jpg", and adding the second one meets the first as a clash.
    return base + (kind == AlbumKind::Photos ? QStringLiteral(".jpg") : ext);
}

QString videoThumbnailName(const QString &fileName)
{
    return fileName + QLatin1String(".jpg");
}

QString titleKey(AlbumKind kind)
{
    switch (kind) {
    case AlbumKind::Photos: return QStringLiteral("title_foto");
    case AlbumKind::Videos: return QStringLiteral("title_kino");
    case AlbumKind::Files: break;
    }
    return QStringLiteral("title_file");
}

QString deleteQuestionKey(AlbumKind kind)
{
    switch (kind) {
    case AlbumKind::Photos: return QStringLiteral("msg_del_foto");
    case AlbumKind::Videos: return QStringLiteral("msg_del_kino");
    case AlbumKind::Files: break;
    }
    return QStringLiteral("msg_del_file");
}

} // namespace Gorvane::Albums
