#include "core/gedcom/gedcomimport.h"

#include "core/gedcom/gedcomline.h"
#include "core/notes/notefile.h"
#include "core/prefs/texts.h"
#include "core/register/datafile.h"
#include "core/register/rowstore.h"
#include "core/util/atomicfile.h"
#include "core/util/imagefile.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <new>
#include <numeric>

namespace Gorvane::Gedcom {

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
constexpr int NoteWriters = 8;

QString decodeGedcom(QByteArrayView bytes, TextEncoding charset)
{
    // The mark says nothing about the charset chosen; it is only kept off the first line, so
    // that the record on that line is read.
    if (bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(3);
    if (charset == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    return CodePages::ansi().decode(bytes);
}

// The portrait's source as a path of this machine: a relative path is taken from the folder
// of the GEDCOM file.
QString sourcePath(const QString &source, const QString &gedcomFolder)
{
    if (source.isEmpty())
        return {};
    return QDir(gedcomFolder).absoluteFilePath(source);
}

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Copies a portrait the file links: only a regular file of at most 50 MB that reads as a
// picture, so that a link to /etc/shadow or to a huge sparse file copies nothing. The copy
// gets normal attributes, whatever the source had.
Status copyPortrait(const QString &source, const QString &target)
{
    if (sameFile(source, target))
        return {};
    if (Status s = ImageFile::checkPicture(source); !s)
        return s;
    const Result<QByteArray> bytes = TextFile::readBytes(source, ImageFile::PictureSizeLimit);
    if (!bytes)
        return bytes.status();
    return FileWrite::replaceFile(target, *bytes, Durability::Unsynced);
}

} // namespace

namespace {

// Reads the decoded TEXT of a file of TOTAL bytes; progress goes by bytes, measured through the
// share of the text read so far.
ImportedRegister readGedcomText(QStringView text, qint64 total, ProgressSink &progress)
{
    const double bytesPerChar = text.isEmpty() ? 0.0 : double(total) / double(text.size());
    constexpr qsizetype StepChars = 1 << 16;
    qsizetype nextStep = StepChars;

    GedcomReader reader;
    // Room for the individuals of a file of short records; a file of more grows it.
    reader.reserve(text.size() / 256);
    LineSplitter lines(text);
    while (!lines.atEnd()) {
        reader.readLine(lines.next());
        if (lines.position() >= nextStep) {
            progress.step(qint64(double(lines.position()) * bytesPerChar));
            nextStep = lines.position() + StepChars;
        }
    }
    progress.step(total);
    return reader.finish();
}

} // namespace

ImportedRegister readGedcomBytes(QByteArrayView bytes, TextEncoding charset, ProgressSink &progress)
{
    return readGedcomText(decodeGedcom(bytes, charset), bytes.size(), progress);
}

ImportReport ImportGedcom(TAnimalRegister &reg, const QString &path, const AppPaths &p, TextEncoding charset,
                          ProgressSink &progress)
{
    ImportReport report;
    ImportedRegister imported;
    try {
        // The file's bytes go once they are decoded: a stud book's file is large.
        QString text;
        qint64 total = 0;
        {
            const Result<QByteArray> bytes = TextFile::readBytes(path);
            if (!bytes) {
                report.status = bytes.status();
                return report;
            }
            total = bytes->size();
            text = decodeGedcom(*bytes, charset);
        }
        ProgressScope scope(progress, tx("task_runing"), total);
        imported = readGedcomText(text, total, progress);
    } catch (const std::bad_alloc &) {
        report.status = Status::failure(tx("msg_out_of_memory").arg(QDir::toNativeSeparators(path)));
        return report;
    }
    if (!imported.hasHeader || imported.count() == 0) {
        report.refused = true;
        report.status = Status::failure(tx("msg_import_not_gedcom").arg(QDir::toNativeSeparators(path)));
        return report;
    }
    report.animals = imported.count();

    // The register is replaced and saved first; the notes and portraits follow only once the
    // data file holds the new register, and a failed save puts the old register back.
    TAnimalRegister incoming;
    {
        RowStore rows;
        rows.reserve(imported.count());
        std::array<QStringView, FieldCount> row;
        for (int r = 0; r < imported.count(); ++r) {
            for (int f = 0; f < FieldCount; ++f)
                row[size_t(f)] = imported.value(r, Field(f));
            rows.append(row);
        }
        incoming.replaceAll(std::move(rows));
    }
    reg.swapContent(incoming);
    SaveReport saved = SaveStringGrid(reg, p.dataFile, currentDataEncoding(), progress);
    if (!saved.status) {
        reg.swapContent(incoming);
        report.status = saved.status;
        return report;
    }
    report.lossyAnimals = std::move(saved.lossyAnimals);

    if (!imported.notes.isEmpty())
        QDir().mkpath(p.textFolder);
    {
        // Each note is written whole before it replaces an old one, without a sync of its own:
        // the import can be run again, and one sync of the folder follows. A few writers at
        // once keep the disk busy while others wait for it. They touch nothing but their own
        // note file.
        QList<QString> problems(imported.notes.size());
        QThreadPool pool;
        pool.setMaxThreadCount(NoteWriters);
        QList<int> indexes(imported.notes.size());
        std::iota(indexes.begin(), indexes.end(), 0);
        QtConcurrent::blockingMap(&pool, indexes, [&](int i) {
            const ImportedRegister::Note &note = imported.notes.at(i);
            const QString target = p.textFolder + imported.value(note.row, Field::NAM) + QLatin1String(".txt");
            if (Status s = Notes::writeRichNote(target, note.lines, Durability::Unsynced); !s)
                problems[i] = s.message();
        });
        for (const QString &problem : std::as_const(problems)) {
            if (!problem.isEmpty())
                report.problems.append(problem);
        }
        if (!imported.notes.isEmpty()) {
            if (Status s = FileWrite::syncFolder(p.textFolder); !s)
                report.problems.append(s.message());
        }
    }

    const QString gedcomFolder = QFileInfo(path).absolutePath();
    bool folderMade = false;
    for (const ImportedRegister::Portrait &portrait : std::as_const(imported.portraits)) {
        const QString source = sourcePath(portrait.source, gedcomFolder);
        // A link to a file that is not there is ignored.
        if (source.isEmpty() || !QFileInfo::exists(source))
            continue;
        if (!folderMade)
            folderMade = QDir().mkpath(p.portraitFolder);
        const QString target = p.portraitFolder + imported.value(portrait.row, Field::NAM) + QLatin1String(".jpg");
        if (Status s = copyPortrait(source, target); !s)
            report.problems.append(s.message());
    }
    if (folderMade) {
        if (Status s = FileWrite::syncFolder(p.portraitFolder); !s)
            report.problems.append(s.message());
    }
    return report;
}

} // namespace Gorvane::Gedcom
