// The breeding figures: coi [NAME], mate SIRE DAM [-o FILE], rank DAM, breeding-check.

#include "cli/clirun.h"
#include "cli/pageoutput.h"

#include "core/breeding/breedingcheck.h"
#include "core/breeding/inbreeding.h"
#include "core/breeding/pedigreefigures.h"
#include "core/breeding/pedigreegraph.h"
#include "core/breeding/testmating.h"
#include "core/reports/pedigreechart.h"
#include "core/reports/thumbnails.h"
#include "core/util/imagefile.h"

#include <QFileInfo>

namespace Gorvane::Cli {

namespace {

using namespace Breeding;

// Percent with four decimals: "12.5000".
QString percent(double share)
{
    return percentText(share, 4);
}

void reportLoop(CliRun &run, const TAnimalRegister &reg, const QList<int> &loop)
{
    // Loops go to standard error, so standard output holds only figures.
    run.err << "gorvane-cli: a loop of parentage: " << loopText(reg, loop) << '\n';
    run.err.flush();
}

int coi(CliRun &run)
{
    // No argument means the whole register; one argument means that animal only.
    if (run.args.size() > 1)
        return run.usage(QStringLiteral("coi takes at most one NAME"));
    // Any result other than Ok from opening the register is returned as the exit code.
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const TAnimalRegister &reg = animalRegister();
    if (run.args.size() == 1) {
        const int row = run.rowOfName(run.args.first());
        if (row < 0)
            return Failure;
        // The graph holds only this row's ancestry, not the whole register.
        const PedigreeGraph graph = PedigreeGraph::ancestryOf(reg, {row});
        if (graph.isBlocked(row)) {
            // QList::value gives an empty list when loopOf returns an index outside the loop list.
            reportLoop(run, reg, graph.loops().value(graph.loopOf(row)));
            return Problems;
        }
        const std::vector<double> f = inbreeding(graph.pedigree());
        // The figures are indexed by the graph's animal number, not by the register row.
        run.out << reg.FieldOf(row, Field::NAM) << '\t' << percent(f[size_t(graph.animalOf(row))]) << '\n';
        run.out.flush();
        return Ok;
    }
    // A register holding only its placeholder prints nothing and ends with Ok.
    if (reg.isPlaceholderOnly())
        return Ok;
    // Every animal that no loop keeps out, in register order; the loops on standard error.
    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    const std::vector<double> f = inbreeding(graph.pedigree());
    for (int row = 0; row < reg.count(); ++row) {
        const int animal = graph.animalOf(row);
        // A negative number marks a row that a loop keeps out; such rows are not printed.
        if (animal >= 0)
            run.out << reg.FieldOf(row, Field::NAM) << '\t' << percent(f[size_t(animal)]) << '\n';
    }
    run.out.flush();
    for (const QList<int> &loop : graph.loops())
        reportLoop(run, reg, loop);
    // Problems whenever any loop was found, even though the other animals' figures were printed.
    return graph.loops().isEmpty() ? Ok : Problems;
}

// Writes the trial pedigree as FILE's extension says: the picture as PNG, the page as HTML, or
// the page printed on A4 as PDF.
int writeTrialPedigree(CliRun &run, const TAnimalRegister &reg, const MateParent &sire, const MateParent &dam,
                       const QString &inbreeding, const QString &file)
{
    const TrialPedigree trial = trialPedigree(reg, sire, dam);
    const QString extension = QFileInfo(file).suffix().toLower();
    // A png extension draws an image; every other extension goes to writePageOutput with the file
    // name.
    if (extension == QLatin1String("png")) {
        const QImage image = drawTrialPedigree(trial, FileThumbnails(reg), PedigreeHeading::fromSettings(), inbreeding);
        const Status written = ImageFile::write(image, file, "png");
        return written ? Ok : run.failure(written.message());
    }
    return writePageOutput(run, trialPedigreePage(trial, inbreeding), PageEncoding::Utf8, file);
}

int mate(CliRun &run)
{
    const QString file = run.takeOption(QStringLiteral("-o"));
    // If "-o" is still among the arguments after takeOption, it is treated as having no FILE after
    // it.
    if (run.args.contains(QStringLiteral("-o")))
        return run.usage(QStringLiteral("-o needs a FILE"));
    if (!file.isEmpty()) {
        const QString extension = QFileInfo(file).suffix().toLower();
        // Checked before the register is opened, and compared in lower case, so "Trial.PNG"
        // passes.
        if (extension != QLatin1String("png") && extension != QLatin1String("pdf") && extension != QLatin1String("html"))
            return run.usage(QStringLiteral("FILE must end in .png, .pdf or .html"));
    }
    if (run.args.size() != 2)
        return run.usage(QStringLiteral("mate takes SIRE and DAM"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const TAnimalRegister &reg = animalRegister();
    const int sireRow = run.rowOfName(run.args.at(0));
    if (sireRow < 0)
        return Failure;
    const int damRow = run.rowOfName(run.args.at(1));
    if (damRow < 0)
        return Failure;
    // Both names found the same row, so the pairing is refused.
    if (sireRow == damRow)
        return run.refusal(QStringLiteral("\"%1\" cannot be both sire and dam").arg(run.args.at(0)));

    const MateParent sire{run.args.at(0), {}, {}};
    const MateParent dam{run.args.at(1), {}, {}};
    const TestMating mating = testMating(reg, sire, dam);
    // A loop stops the command before any figure is printed.
    if (!mating.figures.loop.isEmpty()) {
        reportLoop(run, reg, mating.figures.loop);
        return Problems;
    }
    // A missing COI prints as 0.0000.
    run.out << "COI\t" << percent(mating.figures.coi.value_or(0.0)) << '\n';
    run.out << "AVK\t" << percent(mating.figures.places.distinctShare()) << '\n';
    for (const CommonAncestor &a : mating.common)
        run.out << "COMMON\t" << a.name << '\t' << percent(a.contribution) << '\n';
    run.out.flush();
    // The notice goes to standard error; the exit code stays Ok.
    if (mating.commonGenerations > 0) {
        run.err << "gorvane-cli: the common ancestors are those of " << mating.commonGenerations
                << " generations: the pedigree is too large to follow every line\n";
        run.err.flush();
    }
    if (file.isEmpty())
        return Ok;
    return writeTrialPedigree(run, reg, sire, dam, inbreedingCaption(reg, mating.figures), file);
}

int rank(CliRun &run)
{
    if (run.args.size() != 1)
        return run.usage(QStringLiteral("rank takes one DAM"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const TAnimalRegister &reg = animalRegister();
    const int damRow = run.rowOfName(run.args.first());
    if (damRow < 0)
        return Failure;
    const SireRanking ranking = rankSires(reg, damRow);
    // A loop among the dam's ancestors stops the ranking with no sires printed.
    if (!ranking.damLoop.isEmpty()) {
        reportLoop(run, reg, ranking.damLoop);
        return Problems;
    }
    for (const RankedSire &s : ranking.sires)
        run.out << reg.FieldOf(s.row, Field::NAM) << '\t' << percent(s.coi) << '\n';
    run.out.flush();
    // Left-out sires are reported, but the command still ends with Ok.
    for (int row : ranking.leftOut)
        run.err << "gorvane-cli: left out, a loop of parentage among the ancestors: " << reg.FieldOf(row, Field::NAM)
                << '\n';
    run.err.flush();
    return Ok;
}

int breedingCheck(CliRun &run)
{
    if (!run.args.isEmpty())
        return run.usage(QStringLiteral("breeding-check takes no arguments"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const BreedingCheckReport report = BreedingCheck(animalRegister());
    for (const QString &line : report.lines)
        run.out << line << '\n';
    run.out.flush();
    return report.ProblemsFound() ? Problems : Ok;
}

// All four commands open the register with read access. Only mate is registered with AppKind::Gui.
const CommandRegistration registration({
    {QStringLiteral("coi"), QStringLiteral("coi [NAME]"), AppKind::Core, coi, Access::Read, true},
    {QStringLiteral("mate"), QStringLiteral("mate SIRE DAM [-o FILE]"), AppKind::Gui, mate, Access::Read, true},
    {QStringLiteral("rank"), QStringLiteral("rank DAM"), AppKind::Core, rank, Access::Read, true},
    {QStringLiteral("breeding-check"), QStringLiteral("breeding-check"), AppKind::Core, breedingCheck, Access::Read,
     true},
});

} // namespace

} // namespace Gorvane::Cli
