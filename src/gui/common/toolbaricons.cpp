/*
 * Finds a toolbar icon for a command name by trying the theme icon names listed for it, falling
 * back to a tile the program draws itself when the theme has none of them. toolbarIcon() consults
 * a cache first, so each command is looked up or drawn once, and before looking anything up it
 * switches an empty or hicolor theme to breeze. A command missing from the table gets an empty
 * list of names and so always gets the drawn tile.
 */
#include "gui/common/toolbaricons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace Gorvane::Gui {

namespace {

// Theme names in the order they are tried.
const QHash<QString, QStringList> &themeNames()
{
    // Built on the first call; within each list the first name the theme provides is taken, so the
    // later names serve only as fallbacks.
    static const QHash<QString, QStringList> names = {
        {QStringLiteral("List"), {QStringLiteral("list-add-user"), QStringLiteral("contact-new"), QStringLiteral("list-add")}},
        {QStringLiteral("Newe"), {QStringLiteral("list-add"), QStringLiteral("document-new")}},
        {QStringLiteral("Pict"), {QStringLiteral("insert-image"), QStringLiteral("list-add")}},
        {QStringLiteral("Jpeg"), {QStringLiteral("document-export"), QStringLiteral("image-x-generic")}},
        {QStringLiteral("Tree"), {QStringLiteral("view-list-tree"), QStringLiteral("distribute-graph-directed"), QStringLiteral("folder-tree")}},
        {QStringLiteral("Genr"), {QStringLiteral("view-list-details"), QStringLiteral("format-list-ordered")}},
        // Two lines joining into one: a mating.
        {QStringLiteral("Mate"), {QStringLiteral("vcs-merge"), QStringLiteral("favorites")}},
        {QStringLiteral("Rank"), {QStringLiteral("view-sort-ascending"), QStringLiteral("view-statistics")}},
        {QStringLiteral("Test"), {QStringLiteral("checkmark"), QStringLiteral("dialog-ok-apply")}},
        {QStringLiteral("Rept"), {QStringLiteral("document-preview"), QStringLiteral("x-office-document")}},
        {QStringLiteral("Foto"), {QStringLiteral("folder-pictures"), QStringLiteral("image-x-generic")}},
        {QStringLiteral("Kino"), {QStringLiteral("folder-videos"), QStringLiteral("video-x-generic")}},
        {QStringLiteral("File"), {QStringLiteral("folder-documents"), QStringLiteral("folder")}},
        {QStringLiteral("Rich"), {QStringLiteral("story-editor"), QStringLiteral("accessories-text-editor"), QStringLiteral("text-x-generic")}},
        {QStringLiteral("Edit"), {QStringLiteral("document-edit"), QStringLiteral("edit-entry")}},
        {QStringLiteral("Dele"), {QStringLiteral("edit-delete"), QStringLiteral("list-remove")}},
        {QStringLiteral("Sort"), {QStringLiteral("view-sort-ascending"), QStringLiteral("view-sort")}},
        {QStringLiteral("Find"), {QStringLiteral("edit-find"), QStringLiteral("system-search")}},
        {QStringLiteral("Replace"), {QStringLiteral("edit-find-replace")}},
        {QStringLiteral("Prin"), {QStringLiteral("document-print")}},
        {QStringLiteral("Save"), {QStringLiteral("document-save")}},
        {QStringLiteral("Tune"), {QStringLiteral("configure"), QStringLiteral("preferences-system")}},
        {QStringLiteral("Help"), {QStringLiteral("help-contents"), QStringLiteral("help-about")}},
        {QStringLiteral("Info"), {QStringLiteral("help-about"), QStringLiteral("dialog-information")}},
        {QStringLiteral("Exit"), {QStringLiteral("application-exit"), QStringLiteral("window-close")}},
        {QStringLiteral("Back"), {QStringLiteral("go-previous"), QStringLiteral("draw-arrow-back")}},
        {QStringLiteral("Size"), {QStringLiteral("zoom-fit-best"), QStringLiteral("zoom-original")}},
        {QStringLiteral("Play"), {QStringLiteral("media-playback-start")}},
        {QStringLiteral("Pause"), {QStringLiteral("media-playback-pause")}},
        {QStringLiteral("Stop"), {QStringLiteral("media-playback-stop")}},
        {QStringLiteral("Slower"), {QStringLiteral("media-seek-backward")}},
        {QStringLiteral("Faster"), {QStringLiteral("media-seek-forward")}},
        {QStringLiteral("Open"), {QStringLiteral("document-open"), QStringLiteral("folder-open")}},
        {QStringLiteral("Plus"), {QStringLiteral("zoom-in")}},
        {QStringLiteral("Minu"), {QStringLiteral("zoom-out")}},
        // For buttons whose names say the opposite of what they do (the tree's Plus shrinks).
        {QStringLiteral("ZoomIn"), {QStringLiteral("zoom-in")}},
        {QStringLiteral("ZoomOut"), {QStringLiteral("zoom-out")}},
        {QStringLiteral("Glob"), {QStringLiteral("globe"), QStringLiteral("applications-internet"), QStringLiteral("internet-web-browser")}},
        {QStringLiteral("Caln"), {QStringLiteral("view-calendar"), QStringLiteral("x-office-calendar")}},
        {QStringLiteral("Year"), {QStringLiteral("view-calendar-timeline"), QStringLiteral("view-calendar-list")}},
        {QStringLiteral("Month"), {QStringLiteral("view-calendar-month")}},
        {QStringLiteral("Day"), {QStringLiteral("view-calendar-day")}},
        {QStringLiteral("Ok"), {QStringLiteral("dialog-ok-apply"), QStringLiteral("dialog-ok")}},
        {QStringLiteral("Cancel"), {QStringLiteral("dialog-cancel"), QStringLiteral("window-close")}},
        {QStringLiteral("Left"), {QStringLiteral("format-justify-left")}},
        {QStringLiteral("Right"), {QStringLiteral("format-justify-right")}},
        {QStringLiteral("Center"), {QStringLiteral("format-justify-center")}},
        {QStringLiteral("Undo"), {QStringLiteral("edit-undo")}},
        {QStringLiteral("Cut"), {QStringLiteral("edit-cut")}},
        {QStringLiteral("Copy"), {QStringLiteral("edit-copy")}},
        {QStringLiteral("Paste"), {QStringLiteral("edit-paste")}},
        {QStringLiteral("Bold"), {QStringLiteral("format-text-bold")}},
        {QStringLiteral("Italic"), {QStringLiteral("format-text-italic")}},
        {QStringLiteral("Underline"), {QStringLiteral("format-text-underline")}},
    };
    return names;
}

// A plain picture of the program's own: a rounded tile with the command's first letters.
QIcon drawnIcon(const QString &command)
{
    // The pixmap starts transparent so only the tile shows; the 42-pixel tile sits 3 pixels in
    // from each edge of the 48-pixel square (3 + 42 + 3 = 48), its corners rounded with a radius
    // of 9.
    QPixmap pixmap(ToolbarIconSize, ToolbarIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Antialiasing smooths the tile's rounded corners and the letters.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x3d, 0x6e, 0xb4));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(3, 3, 42, 42), 9, 9);
    QFont font;
    font.setBold(true);
    // A pixel size keeps the letters in proportion to the 48-pixel tile whatever the font settings
    // are.
    font.setPixelSize(17);
    p.setFont(font);
    p.setPen(Qt::white);
    // Up to two letters are centred in the whole square: "Kino" gives "Ki", and a one-letter name
    // gives just that letter.
    p.drawText(QRect(0, 0, ToolbarIconSize, ToolbarIconSize), Qt::AlignCenter, command.left(2));
    return QIcon(pixmap);
}

} // namespace

QIcon toolbarIcon(const QString &command)
{
    // Shared by every call for the program's life; drawn icons are cached too, so a command
    // without a theme icon is not looked up again.
    static QHash<QString, QIcon> cache;
    const auto cached = cache.constFind(command);
    if (cached != cache.constEnd())
        return *cached;
    QIcon icon;
    // QIcon::setThemeName is global, so this also changes the theme that every later fromTheme
    // call in the program uses.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    // Names are tried in the table's order, and the first icon the theme holds stops the search.
    for (const QString &name : themeNames().value(command)) {
        icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            break;
    }
    // Reached when no listed name is in the theme or the command has no entry.
    if (icon.isNull())
        icon = drawnIcon(command);
    cache.insert(command, icon);
    return icon;
}

} // namespace Gorvane::Gui
