// The ZIP backup and restore of a data folder of 10,000 animals with portraits, icons and notes,
// measured in the same run as "zip -1 -r" and "unzip" of the same folder. "MB/s" counts the
// bytes of the folder's files; the folder is read from the page cache by every contender after
// the first. The restore unpacks into an empty folder each time.

#include "genregister/registergenerator.h"

#include "core/backup/zipbackup.h"
#include "core/backup/ziprestore.h"
#include "core/register/datafile.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Gorvane;

namespace {

constexpr int Animals = 10000;

struct Sample
{
    QTemporaryDir root;
    QString data;     // the data folder
    QString archive;  // made by the program, unpacked by both
    // The size of every file under the data folder, hidden ones and those in subfolders included;
    // it is the basis of MB/s.
    qint64 bytes = 0; // of the folder's files
    int files = 0;
};

Sample &sample()
{
    // The lambda runs only on the first call, so all four benchmarks share one data folder and one
    // archive, and only the first pays for generating them.
    static Sample *s = [] {
        auto *made = new Sample;
        made->data = made->root.path() + QStringLiteral("/data/");
        Generator::Options options;
        options.animals = Animals;
        const Generator::Generated g = Generator::generate(options);
        QDir().mkpath(made->data + QStringLiteral("text"));
        // qFatal stops the process, so no benchmark ever runs on a sample that was only partly
        // written.
        if (!SaveStringGrid(g.reg, made->data + QStringLiteral("Gorvane.csv"), TextEncoding::Utf8).status)
            qFatal("cannot write the data file");
        for (const Generator::Note &note : g.notes) {
            if (!TextFile::writeBytes(made->data + QStringLiteral("text/") + note.name + QStringLiteral(".txt"),
                                      note.text.toUtf8()))
                qFatal("cannot write a note");
        }
        if (!Generator::writePictures(g.reg, made->data))
            qFatal("cannot write the pictures");
        // The files are counted once everything is written, and before the archive is made, which
        // lies outside the data folder.
        QDirIterator it(made->data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            made->bytes += QFileInfo(it.next()).size();
            ++made->files;
        }
        // The archive sits beside the data folder, not inside it, so neither the count nor zip's
        // own archive takes it in.
        made->archive = made->root.path() + QStringLiteral("/program.zip");
        if (!Backup::Compress(made->data, made->archive).status)
            qFatal("cannot pack the sample");
        return made;
    }();
    return *s;
}

// The bytes are multiplied by the iterations: three rounds over 500 MB report 1,500 MB over the
// total time.
void counters(benchmark::State &state, const Sample &s)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * s.bytes);
    state.counters["files"] = s.files;
    state.counters["MB"] = double(s.bytes) / 1e6;
}

int runTool(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(program, arguments);
    p.waitForFinished(-1);
    // The result is the tool's exit code, or -1 when the tool crashed; waitForFinished(-1) waits
    // as long as the tool takes.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void BM_Backup(benchmark::State &state)
{
    Sample &s = sample();
    const QString out = s.root.path() + QStringLiteral("/backup.zip");
    for (auto _ : state) {
        const Backup::BackupReport report = Backup::Compress(s.data, out);
        if (!report.status)
            state.SkipWithError(qPrintable(report.status.message()));
    }
    counters(state, s);
    state.counters["archive_MB"] = double(QFileInfo(out).size()) / 1e6;
}

void BM_ZipCommand(benchmark::State &state)
{
    Sample &s = sample();
    const QString out = s.root.path() + QStringLiteral("/zip.zip");
    for (auto _ : state) {
        // The zip from the last round is removed untimed, because zip given an existing archive
        // updates it instead of making a new one.
        state.PauseTiming();
        QFile::remove(out);
        state.ResumeTiming();
        // -1 is zip's fastest compression, -r goes into the subfolders, and "." makes the entries
        // relative to the data folder, which is the working directory.
        if (runTool(QStringLiteral("zip"), {QStringLiteral("-1"), QStringLiteral("-r"), QStringLiteral("-q"), out,
                                            QStringLiteral(".")},
                    s.data)
            != 0)
            state.SkipWithError("zip failed");
    }
    counters(state, s);
    state.counters["archive_MB"] = double(QFileInfo(out).size()) / 1e6;
}

QString emptyFolder(const Sample &s)
{
    const QString folder = s.root.path() + QStringLiteral("/restored/");
    // Removing the folder and making it again gives each round an empty folder to unpack into.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void BM_Restore(benchmark::State &state)
{
    Sample &s = sample();
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = emptyFolder(s);
        state.ResumeTiming();
        const Backup::RestoreReport report = Backup::Restore(s.archive, folder);
        // A restore that reports success but unpacks a different number of files still counts as a
        // failure.
        if (!report.status || report.files != s.files)
            state.SkipWithError("the restore failed");
    }
    counters(state, s);
}

void BM_UnzipCommand(benchmark::State &state)
{
    Sample &s = sample();
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = emptyFolder(s);
        state.ResumeTiming();
        // -o overwrites without asking and -d names the folder to unpack into.
        if (runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), s.archive,
                                              QStringLiteral("-d"), folder},
                    folder)
            != 0)
            state.SkipWithError("unzip failed");
    }
    counters(state, s);
}

} // namespace

// Real time is used because the CPU time of this process would leave out the time zip and unzip
// spend in their own processes.
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
