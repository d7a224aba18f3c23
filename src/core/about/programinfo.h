#pragma once

#include <QString>

// What the About window says about the program, and where its maker's web server is.
namespace Gorvane::About {

// The product name: "Gorvane".
QString ProductName();

// The version label of this build, "Version 0.1.0". The maker's version file holds a label of
// the same form; a later version compares greater, character by character.
QString VersionLabel();

// The maker's web site, ending with "/". Its address is written here and nowhere else.
QString MakerSite();

// The site's address as the About window shows it: without the scheme and the closing "/".
QString SiteCaption(const QString &site);

// The version file and the program download on the maker's web server SITE (a MakerSite()
// address, or in the tests a server of their own).
QString VersionFileUrl(const QString &site);
QString DownloadUrl(const QString &site);

} // namespace Gorvane::About
