/*
 * Supplies the program's name, its version label and its web server addresses to the About window.
 * The version text is fixed at build time from GORVANE_VERSION, and the two file addresses are
 * built from whatever site the caller passes.
 */
#include "core/about/programinfo.h"

namespace Gorvane::About {

namespace {

// The maker's web server: the site, the version file and the program download.
const char *const MakerSiteAddress = "https://gorvane.example/";

QString withSlash(const QString &site)
{
    // The "/" is added only when it is missing, so the "zip/..." paths join with exactly one
    // slash.
    return site.endsWith(QLatin1Char('/')) ? site : site + QLatin1Char('/');
}

} // namespace

QString ProductName()
{
    return QStringLiteral("Gorvane");
}

QString VersionLabel()
{
    return QStringLiteral("Version ") + QStringLiteral(GORVANE_VERSION);
}

QString MakerSite()
{
    return QString::fromLatin1(MakerSiteAddress);
}

QString SiteCaption(const QString &site)
{
    // "https://gorvane.example/" is shown as "gorvane.example".
    QString caption = site;
    // Only the first "://" and what precedes it are cut, and then every closing "/" goes.
    const qsizetype scheme = caption.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        caption.remove(0, scheme + 3);
    while (caption.endsWith(QLatin1Char('/')))
        caption.chop(1);
    return caption;
}

QString VersionFileUrl(const QString &site)
{
    return withSlash(site) + QStringLiteral("zip/gorvane.ver");
}

QString DownloadUrl(const QString &site)
{
    return withSlash(site) + QStringLiteral("zip/gorvane.exe");
}

} // namespace Gorvane::About
