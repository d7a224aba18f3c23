#include "core/gedcom/gedcomimport.h"

#include "core/gedcom/gedcomline.h"
#include "core/notes/notefile.h"
#include "core/prefs/texts.h"
#include "core/register/datafile.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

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

Status copyPortrait(const QString &source, const QString &target)
{
    if (sameFile(source, target))
        return {};
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return Status::failure(QStringLiteral("Cannot replace %1").arg(target));
    QFile file(source);
    if (!file.copy(target))
        return Status::failure(QStringLiteral("Cannot copy %1 to %2: %3").arg(source, target, file.errorString()));
    // A copied file gets normal attributes, whatever the source had.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther);
    return {};
}

} // namespace

ImportedRegister readGedcomBytes(QByteArrayView bytes, TextEncoding charset, ProgressSink &progress)
{
    const QString text = decodeGedcom(bytes, charset);
    // Progress by bytes read, measured through the share of the text read so far.
    const qint64 total = bytes.size();
    const double bytesPerChar = text.isEmpty() ? 0.0 : double(total) / double(text.size());
    constexpr qsizetype StepChars = 1 << 16;
    qsizetype nextStep = StepChars;

    GedcomReader reader;
    // An INDI record takes a line of at least eight characters ("0 INDI" and its line end), so
    // junk full of the word cannot make the reader reserve more than the file could hold.
    reader.reserve(std::min(text.count(QLatin1StringView("INDI")), text.size() / 8));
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

ImportReport ImportGedcom(TAnimalRegister &reg, const QString &path, const AppPaths &p, TextEncoding charset,
                          ProgressSink &progress)
{
    ImportReport report;
    const Result<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes) {
        report.status = bytes.status();
        return report;
    }

    ImportedRegister imported;
    {
        ProgressScope scope(progress, tx("task_runing"), bytes->size());
        imported = readGedcomBytes(*bytes, charset, progress);
    }
    report.animals = imported.count();

    const QStringList names = imported.columns[size_t(Field::NAM)];
    if (imported.count() > 0)
        reg.replaceAll(std::move(imported.columns));
    else {
        // The register is never empty: a file without individuals leaves the placeholder row.
        reg.ClearRegister();
        reg.appendPlaceholder();
    }

    if (!imported.notes.isEmpty())
        QDir().mkpath(p.textFolder);
    {
        // Each note is written whole to disk before it replaces the old one; a few writers at
        // once keep the disk busy while others wait for it (5,000 notes take a third of the
        // time). The writers touch nothing but their own note file.
        QList<QString> problems(imported.notes.size());
        QThreadPool pool;
        pool.setMaxThreadCount(NoteWriters);
        QList<int> indexes(imported.notes.size());
        std::iota(indexes.begin(), indexes.end(), 0);
        QtConcurrent::blockingMap(&pool, indexes, [&](int i) {
            const ImportedRegister::Note &note = imported.notes.at(i);
            const QString target = p.textFolder + names.at(note.row) + QLatin1String(".txt");
            if (Status s = Notes::writeRichNote(target, note.lines); !s)
                problems[i] = s.message();
        });
        for (const QString &problem : std::as_const(problems)) {
            if (!problem.isEmpty())
                report.problems.append(problem);
        }
    }

    const QString gedcomFolder = QFileInfo(path).absolutePath();
    bool folderMade = false;
    for (const ImportedRegister::Portrait &portrait : std::as_const(imported.portraits)) {
        const QString source = sourcePath(portrait.source, gedcomFolder);
        // A link to a file that is not there is ignored.
        if (source.isEmpty() || !QFileInfo(source).isFile())
            continue;
        if (!folderMade)
            folderMade = QDir().mkpath(p.portraitFolder);
        const QString target = p.portraitFolder + names.at(portrait.row) + QLatin1String(".jpg");
        if (Status s = copyPortrait(source, target); !s)
            report.problems.append(s.message());
    }

    SaveReport saved = SaveStringGrid(reg, p.dataFile, currentDataEncoding(), progress);
    report.status = saved.status;
    report.lossyAnimals = std::move(saved.lossyAnimals);
    return report;
}

} // namespace Gorvane::Gedcom
