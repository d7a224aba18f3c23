/*
 * Holds the three lesson addresses that the help window's numbered buttons load, indexed from
 * zero; a static list made once, changeable through the returned reference.
 */
#include "gui/pages/helplessons.h"

namespace Gorvane::Gui {

QStringList &helpLessons()
{
    static QStringList lessons{
        QStringLiteral("https://www.youtube.com/results?search_query=Gorvane+lesson+1+cards"),
        QStringLiteral("https://www.youtube.com/results?search_query=Gorvane+lesson+2+trees"),
        QStringLiteral("https://www.youtube.com/results?search_query=Gorvane+lesson+3+albums"),
    };
    return lessons;
}

} // namespace Gorvane::Gui
