// The commands that read and change the register: check, sort, find, delete, rename.

#include "cli/clirun.h"

#include "core/prefs/texts.h"
#include "core/register/animalfiles.h"
#include "core/register/datacheck.h"
#include "core/register/findsort.h"
#include "core/startup/paths.h"
#include "core/text/textutil.h"

namespace Gorvane::Cli {

namespace {

int check(CliRun &run)
{
    if (!run.args.isEmpty())
        return run.usage(QStringLiteral("check takes no arguments"));
    const DataCheckReport report = TestBaseFamily(animalRegister());
    for (const QString &line : report.lines)
        run.out << line << '\n';
    run.out.flush();
    return report.ProblemsFound() ? Problems : Ok;
}

int sort(CliRun &run)
{
    if (run.args.size() != 1)
        return run.usage(QStringLiteral("sort takes one key"));
    const SortKey key = sortKeyFromWord(run.args.first());
    if (key == SortKey::None)
        return run.usage(QStringLiteral("unknown sort key \"%1\"").arg(run.args.first()));
    SortRegister(animalRegister(), key);
    return run.saveRegister();
}

int find(CliRun &run)
{
    FindCriteria criteria;
    criteria.name = run.takeOption(QStringLiteral("--name"));
    criteria.father = run.takeOption(QStringLiteral("--father"));
    criteria.mother = run.takeOption(QStringLiteral("--mother"));
    const QString fromText = run.takeOption(QStringLiteral("--from"), QStringLiteral("0"));
    if (!run.args.isEmpty())
        return run.usage(QStringLiteral("unexpected argument \"%1\"").arg(run.args.first()));
    bool ok = false;
    const int from = fromText.toInt(&ok);
    if (!ok || from < 0)
        return run.usage(QStringLiteral("--from takes a row number"));
    const int row = FindNextAnimal(animalRegister(), criteria, from);
    if (row < 0)
        return Problems;
    run.out << row << '\n';
    run.out.flush();
    return Ok;
}

int remove(CliRun &run)
{
    if (run.args.size() != 1)
        return run.usage(QStringLiteral("delete takes one NAME"));
    const int row = run.rowOfName(run.args.first());
    if (row < 0)
        return Failure;
    DeleteAnimal(animalRegister(), row);
    // The register is never empty: deleting the last animal leaves the placeholder row.
    if (animalRegister().count() == 0)
        animalRegister().appendPlaceholder();
    return run.saveRegister();
}

int rename(CliRun &run)
{
    if (run.args.size() != 2)
        return run.usage(QStringLiteral("rename takes OLD and NEW"));
    TAnimalRegister &reg = animalRegister();
    const int row = run.rowOfName(run.args.at(0));
    if (row < 0)
        return Failure;
    const QString newName = run.args.at(1).trimmed();
    if (newName.isEmpty()) {
        run.err << "gorvane-cli: a name cannot be blank\n";
        run.err.flush();
        return Problems;
    }
    const QString oldName = reg.FieldOf(row, Field::NAM).trimmed().toString();
    if (newName != oldName) {
        const QString refusal = CheckAnimalName(reg, row, newName);
        if (!refusal.isEmpty()) {
            run.err << tx(refusal) << '\n';
            run.err.flush();
            return Problems;
        }
        RenameAnimal(reg, oldName, newName);
    }
    reg.SetField(row, Field::NAM, newName);
    return run.saveRegister();
}

const CommandRegistration registration({
    {QStringLiteral("check"), QStringLiteral("check"), AppKind::Core, check},
    {QStringLiteral("sort"), QStringLiteral("sort birth|death|name|father|mother"), AppKind::Core, sort},
    {QStringLiteral("find"), QStringLiteral("find [--name T] [--father T] [--mother T] [--from ROW]"),
     AppKind::Core, find},
    {QStringLiteral("delete"), QStringLiteral("delete NAME"), AppKind::Core, remove},
    {QStringLiteral("rename"), QStringLiteral("rename OLD NEW"), AppKind::Core, rename},
});

} // namespace

} // namespace Gorvane::Cli
