// gorvane-genregister: writes a data folder with a generated register, for benchmarks and trials.

#include "genregister/registergenerator.h"

#include "core/register/datafile.h"
#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace Gorvane;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a data folder with a generated register."));
    parser.addHelpOption();
    // Options not given take their defaults: 1000 animals, seed 1 and UTF-8.
    parser.addOption({QStringLiteral("animals"), QStringLiteral("Number of animals."), QStringLiteral("N"), QStringLiteral("1000")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("S"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("encoding"), QStringLiteral("UTF8 or ANSI."), QStringLiteral("E"), QStringLiteral("UTF8")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("Data folder to write."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("portraits"), QStringLiteral("Also write a portrait and an icon for every animal.")});
    parser.process(app);
    // Without an output folder nothing is written; the exit code is 2, as it is for every failure
    // below.
    if (!parser.isSet(QStringLiteral("output"))) {
        std::fputs("gorvane-genregister: -o DIR is required\n", stderr);
        return 2;
    }
    Generator::Options options;
    // A value that is not a number reads as 0, and generate() then makes a single animal.
    options.animals = parser.value(QStringLiteral("animals")).toInt();
    options.seed = parser.value(QStringLiteral("seed")).toUInt();
    // The same animal count and seed always give the same register.
    const Generator::Generated g = Generator::generate(options);

    // Made absolute and ending in "/", so file names can be appended to it directly.
    const QString folder = QDir(parser.value(QStringLiteral("output"))).absolutePath() + QLatin1Char('/');
    // The notes' folder must exist before any note is written into it.
    QDir().mkpath(folder + QLatin1String("text"));
    // Only the exact text "UTF8" selects UTF-8; any other value, "utf8" included, writes ANSI.
    const bool utf8 = parser.value(QStringLiteral("encoding")) == QLatin1String("UTF8");
    const TextEncoding encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi;
    const SaveReport report = SaveStringGrid(g.reg, folder + QLatin1String("Gorvane.csv"), encoding);
    if (!report.status) {
        std::fprintf(stderr, "gorvane-genregister: %s\n", qPrintable(report.status.message()));
        return 2;
    }
    // The settings file records the date format and the encoding the register was written in.
    Status written = TextFile::writeBytes(
        folder + QLatin1String("Gorvane.ini"),
        QByteArray("[FORMAT]\r\nDATE=dd.mm.yyyy\r\nSYMBOL=") + (utf8 ? "UTF8" : "ANSI") + "\r\n");
    // The notes without a sync each (a register of a million animals has fifty thousand), and
    // their folder synced once.
    for (qsizetype i = 0; written && i < g.notes.size(); ++i)
        written = FileWrite::replaceFile(folder + QLatin1String("text/") + g.notes.at(i).name + QLatin1String(".txt"),
                                         TextFile::encode(g.notes.at(i).text, encoding), Durability::Unsynced);
    // The folder is synced only when the settings file and every note were written; the first
    // failure ends the loop and is reported below.
    if (written)
        written = FileWrite::syncFolder(folder + QLatin1String("text"));
    if (!written) {
        std::fprintf(stderr, "gorvane-genregister: %s\n", qPrintable(written.message()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("portraits"))) {
        // Pictures come after the register and the notes, and their count is printed only on
        // success.
        const Result<int> pictures = Generator::writePictures(g.reg, folder);
        if (!pictures) {
            std::fprintf(stderr, "gorvane-genregister: %s\n", qPrintable(pictures.message()));
            return 2;
        }
        std::printf("%d pictures written\n", *pictures);
    }
    std::printf("%d animals written to %s\n", g.reg.count(), qPrintable(folder));
    return 0;
}
