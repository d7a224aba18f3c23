#pragma once

// Helpers of the backup tests: a data folder with the kinds of files a breeder's folder holds,
// and pictures of a folder's files to compare.

#include "core/backup/archiveprogress.h"
#include "support/tempdatafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace Gorvane::Testing {

// A file as the tests compare it: its bytes and permission bits.
struct FileState
{
    QByteArray bytes;
    uint mode = 0;
    bool folder = false;

    bool operator==(const FileState &other) const = default;
};

inline void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ::chmod(QFile::encodeName(path).constData(), 0644);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder under ROOT by its relative path, hidden ones included.
inline QMap<QString, FileState> folderState(const QString &root)
{
    QMap<QString, FileState> state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        FileState f;
        f.folder = S_ISDIR(st.st_mode);
        f.mode = f.folder ? 0 : (st.st_mode & 0777);
        if (!f.folder)
            f.bytes = contents(path);
        state.insert(QDir(root).relativeFilePath(path), f);
    }
    return state;
}

// Bytes that deflate a little, as photos do not: random with runs.
inline QByteArray noise(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i % 7 == 0) ? 0 : random.bounded(256));
    return bytes;
}

// A data folder as a breeder's looks: the data file and settings, notes and portraits with
// Cyrillic and Latin names, album folders (one empty), hidden and read-only files, a large
// video that is compressed as it is read, and the lock file.
inline void fillDataFolder(const QString &data)
{
    put(data + QStringLiteral("Gorvane.csv"), QByteArray("01.02.2010;;Rex;;;M\r\n") + QString::fromUtf8("03.04.2012;;Шарик;Rex;;M\r\n").toUtf8());
    put(data + QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nSYMBOL=UTF8\r\n");
    put(data + QStringLiteral("text/Rex.txt"), "{\\rtf1 Rex}");
    put(data + QString::fromUtf8("text/Шарик.txt"), QString::fromUtf8("{\\rtf1 Шарик}").toUtf8());
    put(data + QString::fromUtf8("text/Café.txt"), "{\\rtf1 Caf}");
    put(data + QString::fromUtf8("foto/Шарик.jpg"), noise(300 * 1024, 1));
    put(data + QStringLiteral("icon/Rex.bmp"), QByteArray(64 * 64 * 3 + 54, 'B'));
    put(data + QString::fromUtf8("fotos/Шарик/щенок.jpg"), noise(50 * 1024, 2));
    put(data + QStringLiteral("fotos/Rex/.thumbs/a.jpg"), noise(1000, 3));
    put(data + QStringLiteral(".hidden"), "hidden at the top");
    put(data + QStringLiteral("files/Rex/pedigree.txt"), QByteArray("read-only\n").repeated(100));
    ::chmod(QFile::encodeName(data + QStringLiteral("files/Rex/pedigree.txt")).constData(), 0444);
    put(data + QStringLiteral("video/Rex/film.avi"), noise(9 * 1024 * 1024, 4));
    put(data + QStringLiteral("files/empty.txt"), QByteArray());
    QDir().mkpath(data + QString::fromUtf8("fotos/Пусто"));
    put(data + QStringLiteral("Gorvane.lock"), "12345\nlocker\nhost\n");
}

// Progress that counts its calls and can cancel at a chosen file call; Start clears the
// request, as the progress window does.
class CountingProgress : public ArchiveProgress
{
public:
    bool overallProgress(Phase phase, double percent) override
    {
        if (phase == Phase::Start) {
            cancelRequested = false;
            ++starts;
        }
        if (phase == Phase::End)
            ++ends;
        lastOverall = percent;
        return cancelRequested;
    }
    bool fileProgress(const QString &fileName, double percent) override
    {
        ++fileCalls;
        names.append(fileName);
        if (percent < 0 || percent > 100)
            badPercent = true;
        if (onFile)
            onFile(fileName);
        if (cancelAtFileCall > 0 && fileCalls >= cancelAtFileCall)
            cancelRequested = true;
        return cancelRequested;
    }

    int starts = 0;
    int ends = 0;
    int fileCalls = 0;
    int cancelAtFileCall = 0;
    bool cancelRequested = false;
    bool badPercent = false;
    double lastOverall = -1;
    QStringList names;
    std::function<void(const QString &)> onFile;
};

} // namespace Gorvane::Testing
