// The commands about the program's texts: lookup.

#include "cli/clirun.h"

#include "core/prefs/texts.h"

namespace Gorvane::Cli {

namespace {

int lookup(CliRun &run)
{
    if (run.args.size() != 1)
        return run.usage(QStringLiteral("lookup takes one KEY"));
    run.out << tx(run.args.first().trimmed()) << '\n';
    run.out.flush();
    return Ok;
}

const CommandRegistration registration({
    {QStringLiteral("lookup"), QStringLiteral("lookup KEY"), AppKind::Core, lookup},
});

} // namespace

} // namespace Gorvane::Cli
