// The commands about the program's texts: lookup.

#include "cli/clirun.h"

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"

namespace Gorvane::Cli {

namespace {

int lookup(CliRun &run)
{
    if (run.args.size() != 1)
        return run.usage(QStringLiteral("lookup takes one KEY"));
    // Keys of the program's table give their text in force; any other key is looked up in the
    // chosen language file as it stands.
    const QString key = run.args.first().trimmed();
    run.out << Localisation::lookUp(key, tx(key)) << '\n';
    run.out.flush();
    return Ok;
}

const CommandRegistration registration({
    {QStringLiteral("lookup"), QStringLiteral("lookup KEY"), AppKind::Core, lookup},
});

} // namespace

} // namespace Gorvane::Cli
