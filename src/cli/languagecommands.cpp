// The commands about the program's texts: lookup.

#include "cli/clirun.h"

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"

#include <algorithm>

namespace Gorvane::Cli {

namespace {

int lookup(CliRun &run)
{
    if (run.args.size() != 1)
        return run.usage(QStringLiteral("lookup takes one KEY"));
    // Keys of the program's table give their text in force; any other key is looked up in the
    // chosen language file as it stands.
    const QString key = run.args.first().trimmed();
    const bool inTable = std::any_of(Texts::table().cbegin(), Texts::table().cend(),
                                     [&key](const TextKey &k) { return k.key == key; });
    // A key of neither the table nor the language file is no text at all.
    const QString missing(1, QChar(0xFFFF));
    const QString text = Localisation::lookUp(key, inTable ? tx(key) : missing);
    if (text == missing)
        return run.refusal(QStringLiteral("no text has the key \"%1\"").arg(key));
    run.out << text << '\n';
    run.out.flush();
    return Ok;
}

const CommandRegistration registration({
    {QStringLiteral("lookup"), QStringLiteral("lookup KEY"), AppKind::Core, lookup, Access::None},
});

} // namespace

} // namespace Gorvane::Cli
