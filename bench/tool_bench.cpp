// The real gorvane-cli as a process on generated registers of 100,000 and 1,000,000 animals, beside
// GNU sort of the same data file in the same run: wall time of the whole process, and its peak
// memory (counter "peak_MB") against the data file's size ("file_MB").

#include "genregister/registergenerator.h"

#include "core/register/datafile.h"
#include "core/util/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn, so each child inherits this process's environment.
extern char **environ;

using namespace Gorvane;

namespace {

QTemporaryDir &tempDir()
{
    // One static folder per process holds every data folder and the peak file. QTemporaryDir
    // removes it at exit.
    static QTemporaryDir dir;
    return dir;
}

// A data folder with a generated register of ANIMALS, made once; the data file's original
// bytes are kept beside it so that every sort starts from the same order.
QString dataFolderOf(int animals)
{
    // Keyed by animal count, so each size is generated and written once per run. Later calls
    // return the cached path.
    static std::map<int, QString> folders;
    auto it = folders.find(animals);
    if (it != folders.end())
        return it->second;
    // The path ends in "/", so callers append file names directly.
    const QString folder = tempDir().path() + QStringLiteral("/data-%1/").arg(animals);
    QDir().mkpath(folder);
    Generator::Options options;
    options.animals = animals;
    const Generator::Generated generated = Generator::generate(options);
    // A failed save of original.csv or a failed write of Gorvane.ini stops the run through qFatal.
    if (!SaveStringGrid(generated.reg, folder + QStringLiteral("original.csv"), TextEncoding::Utf8).status
        || !FileWrite::replaceFile(folder + QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nDATE=dd.mm.yyyy\r\nSYMBOL=UTF8\r\n"))
        qFatal("cannot write the register of %d animals", animals);
    // Gorvane.csv is the working copy that gorvane-cli reads and may rewrite. original.csv stays
    // untouched.
    QFile::copy(folder + QStringLiteral("original.csv"), folder + QStringLiteral("Gorvane.csv"));
    return folders.emplace(animals, folder).first->second;
}

void restoreOriginal(const QString &folder)
{
    // The old file is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(folder + QStringLiteral("Gorvane.csv"));
    QFile::copy(folder + QStringLiteral("original.csv"), folder + QStringLiteral("Gorvane.csv"));
}

struct Run
{
    // Stays -1 when the spawn fails or the child does not exit normally.
    int status = -1;
    double peakMb = 0;
};

// Runs ARGS with standard output to /dev/null and waits. The peak memory is measured by
// /usr/bin/time, a small process of its own: a child spawned straight from this benchmark would
// count this process's memory as its own.
Run run(const std::vector<std::string> &args)
{
    const std::string peakFile = QString(tempDir().path() + QStringLiteral("/peak")).toStdString();
    // With -f %M, GNU time writes the child's maximum resident set size in kilobytes to peakFile.
    // The command to measure follows these arguments.
    std::vector<std::string> timed = {"/usr/bin/time", "-o", peakFile, "-f", "%M"};
    timed.insert(timed.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (const std::string &a : timed)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to /dev/null so the tool's output does not mix with the benchmark
    // report. Standard error is left as is.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Run result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Blocks until the child ends, so the timed span covers the whole process.
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        QFile peak(QString::fromStdString(peakFile));
        if (peak.open(QIODevice::ReadOnly))
            result.peakMb = QString::fromLatin1(peak.readAll()).trimmed().section(u'\n', -1).toDouble() / 1024.0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

std::string tool()
{
    // Uses applicationDirPath, so main must build QCoreApplication before any benchmark runs.
    return QString(QCoreApplication::applicationDirPath() + QStringLiteral("/gorvane-cli")).toStdString();
}

void reportFile(benchmark::State &state, const QString &folder, double peakMb)
{
    // Size of Gorvane.csv after the runs, converted from bytes to MiB.
    state.counters["file_MB"] = double(QFileInfo(folder + QStringLiteral("Gorvane.csv")).size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMb;
}

void BM_ToolSortName(benchmark::State &state)
{
    const QString folder = dataFolderOf(int(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The sort rewrites Gorvane.csv. Without this restore, later iterations would sort data
        // that is already sorted.
        restoreOriginal(folder);
        state.ResumeTiming();
        const Run r = run({tool(), "--data-folder", folder.toStdString(), "sort", "name"});
        if (r.status != 0)
            state.SkipWithError("gorvane-cli sort failed");
        // The largest peak across all iterations is reported.
        peak = std::max(peak, r.peakMb);
    }
    reportFile(state, folder, peak);
}

void BM_GnuSortByName(benchmark::State &state)
{
    const QString folder = dataFolderOf(int(state.range(0)));
    const std::string out = QString(folder + QStringLiteral("gnu-sorted.csv")).toStdString();
    double peak = 0;
    for (auto _ : state) {
        // env sets LC_ALL=C so sort compares bytes. -t; splits on semicolons and -k3,3 sorts on
        // the third field alone. sort reads original.csv and writes gnu-sorted.csv, leaving
        // Gorvane.csv as it is.
        const Run r = run({"/usr/bin/env", "LC_ALL=C", "sort", "-t;", "-k3,3",
                           QString(folder + QStringLiteral("original.csv")).toStdString(), "-o", out});
        if (r.status != 0)
            state.SkipWithError("sort failed");
        peak = std::max(peak, r.peakMb);
    }
    reportFile(state, folder, peak);
}

void BM_ToolCheck(benchmark::State &state)
{
    const QString folder = dataFolderOf(int(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        const Run r = run({tool(), "--data-folder", folder.toStdString(), "check"});
        // Exit codes 0 and 1 are both accepted. Anything else, including the -1 of a failed or
        // abnormal run, marks an error.
        if (r.status < 0 || r.status > 1)
            state.SkipWithError("gorvane-cli check failed");
        peak = std::max(peak, r.peakMb);
    }
    reportFile(state, folder, peak);
}

void BM_ToolLookup(benchmark::State &state)
{
    const QString folder = dataFolderOf(int(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        const Run r = run({tool(), "--data-folder", folder.toStdString(), "lookup", "menu_ok"});
        if (r.status != 0)
            state.SkipWithError("gorvane-cli lookup failed");
        peak = std::max(peak, r.peakMb);
    }
    reportFile(state, folder, peak);
}

} // namespace

// Real time is used because the CPU time of this process does not include the child's work.
BENCHMARK(BM_GnuSortByName)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolSortName)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolCheck)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolLookup)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // Built before any benchmark because tool() needs applicationDirPath.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
