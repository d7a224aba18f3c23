// The commands that read and change the register: check, sort, find, delete, rename.

#include "cli/clirun.h"

#include "core/prefs/texts.h"
#include "core/register/datacheck.h"
#include "core/register/findsort.h"
#include "core/startup/paths.h"
#include "core/text/textutil.h"

namespace Gorvane::Cli {

namespace {

// Unlike the page and tree commands, check writes the report to standard output; it exits 1 when
// it finds problems.
int check(CliRun &run)
{
    if (!run.args.isEmpty())
        return run.usage(QStringLiteral("check takes no arguments"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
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
    // An unknown key word is refused before the register is loaded.
    if (key == SortKey::None)
        return run.usage(QStringLiteral("unknown sort key \"%1\"").arg(run.args.first()));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    // The sort goes through the session under the folder lock and is saved; changed turns the
    // report into the exit status.
    return run.changed(registerSession().sort(key));
}

int find(CliRun &run)
{
    FindCriteria criteria;
    // Each criterion absent from the call stays an empty string.
    criteria.name = run.takeOption(QStringLiteral("--name"));
    criteria.father = run.takeOption(QStringLiteral("--father"));
    criteria.mother = run.takeOption(QStringLiteral("--mother"));
    const QString fromText = run.takeOption(QStringLiteral("--from"), QStringLiteral("0"));
    // Any word left after the options are taken, including an option without its value, is
    // refused.
    if (!run.args.isEmpty())
        return run.usage(QStringLiteral("unexpected argument \"%1\"").arg(run.args.first()));
    bool ok = false;
    const int from = fromText.toInt(&ok);
    // The row must be a whole number of zero or more, so abc, 1.5 and -1 are refused.
    if (!ok || from < 0)
        return run.usage(QStringLiteral("--from takes a row number"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const int row = FindNextAnimal(animalRegister(), criteria, from);
    // No match prints nothing and exits 1, which keeps it apart from usage or load failures, which
    // exit 2.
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
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    // rowOfName has already reported an unknown name.
    const int row = run.rowOfName(run.args.first());
    if (row < 0)
        return Failure;
    return run.changed(registerSession().deleteAnimal(row));
}

int rename(CliRun &run)
{
    if (run.args.size() != 2)
        return run.usage(QStringLiteral("rename takes OLD and NEW"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const int row = run.rowOfName(run.args.at(0));
    if (row < 0)
        return Failure;
    // The new name is passed as typed; any refusal from the session exits 1.
    return run.changed(registerSession().renameAnimal(row, run.args.at(1)));
}

// Every command here checks its words before opening the register; the three that change it have
// Write access and so take the data folder's lock.
const CommandRegistration registration({
    {QStringLiteral("check"), QStringLiteral("check"), AppKind::Core, check, Access::Read, true},
    {QStringLiteral("sort"), QStringLiteral("sort birth|death|name|father|mother"), AppKind::Core, sort,
     Access::Write, true},
    {QStringLiteral("find"), QStringLiteral("find [--name T] [--father T] [--mother T] [--from ROW]"),
     AppKind::Core, find, Access::Read, true},
    {QStringLiteral("delete"), QStringLiteral("delete NAME"), AppKind::Core, remove, Access::Write, true},
    {QStringLiteral("rename"), QStringLiteral("rename OLD NEW"), AppKind::Core, rename, Access::Write, true},
});

} // namespace

} // namespace Gorvane::Cli
