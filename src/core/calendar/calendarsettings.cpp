/*
 * Reads and writes the calendar settings record in the settings file's COMMON, BACKGROUND and FONT
 * sections, and loads the background pictures the record names. ReadCalendarSettings starts from a
 * default record, so each missing key keeps its default. WriteCalendarSettings writes the same
 * keys into an IniFile that was read first, so keys outside the calendar survive a save.
 * LoadCalendarSettings replaces the run-wide record from calendarSettings() and only then loads
 * its pictures, because the pictures come from the paths just read. Colours are stored as packed
 * integers with red in the lowest byte.
 */
#include "core/calendar/calendarsettings.h"

#include "core/prefs/inifile.h"
#include "core/startup/paths.h"
#include "core/util/textfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace Gorvane {

namespace {

const QString Common = QStringLiteral("COMMON");
const QString Background = QStringLiteral("BACKGROUND");
const QString Font = QStringLiteral("FONT");

// A background larger than this is not a picture anyone chose for a calendar page.
constexpr qint64 BackgroundSizeLimit = 256 << 20;

// Gives the slot in faces and styles, which hold five entries. Birth and Death both fall through
// to 4, so they share one face and one style. colour() indexes colours by the role's own value,
// which keeps them apart: Death uses faces[4] but colours[5].
int faceIndex(CalendarRole role)
{
    switch (role) {
    case CalendarRole::Year:
        return 0;
    case CalendarRole::Month:
        return 1;
    case CalendarRole::WorkDay:
        return 2;
    case CalendarRole::Holiday:
        return 3;
    case CalendarRole::Birth:
    case CalendarRole::Death:
        break;
    }
    return 4;
}

// "YEAR", "MONTH1".."MONTH12", "DAY".
QString backgroundKey(int index)
{
    if (index == CalendarBackground::Year)
        return QStringLiteral("YEAR");
    if (index == CalendarBackground::Day)
        return QStringLiteral("DAY");
    // Only indexes 1..12 reach this line, because 0 and 13 returned above. They give
    // MONTH1..MONTH12.
    return QStringLiteral("MONTH%1").arg(index);
}

// "STYLE1b", "STYLE1l", "STYLE1s" of face role N (0-based), for bold, italic and underline.
QString styleKey(int n, char suffix)
{
    // N is 0-based and the key is 1-based. Role 0 with suffix 'b' gives "STYLE1b".
    return QStringLiteral("STYLE%1").arg(n + 1) + QLatin1Char(suffix);
}

struct StyleBit
{
    char suffix;
    int bit;
};
// Reading and writing both walk this one table, so they always use the same three keys per role.
constexpr StyleBit StyleBits[] = {{'b', CalendarStyle::Bold}, {'l', CalendarStyle::Italic}, {'s', CalendarStyle::Underline}};

} // namespace

QString CalendarSettings::face(CalendarRole role) const
{
    return faces[size_t(faceIndex(role))];
}

QColor CalendarSettings::colour(CalendarRole role) const
{
    return ColourFromSetting(colours[size_t(role)]);
}

int CalendarSettings::style(CalendarRole role) const
{
    return styles[size_t(faceIndex(role))];
}

QFont CalendarSettings::font(CalendarRole role, int pointSize) const
{
    QFont f(face(role));
    f.setPointSize(std::max(1, pointSize));
    // Each style bit maps straight to one font flag. A style of 5 (Bold | Underline) gives bold,
    // underlined, upright text.
    const int s = style(role);
    f.setBold(s & CalendarStyle::Bold);
    f.setItalic(s & CalendarStyle::Italic);
    f.setUnderline(s & CalendarStyle::Underline);
    return f;
}

CalendarSettings &calendarSettings()
{
    // A function-local static, built with the defaults on first use. The same record is handed out
    // for the rest of the run, and LoadCalendarSettings overwrites it in place.
    static CalendarSettings s;
    return s;
}

QColor ColourFromSetting(int value)
{
    // Bits above the third byte are masked away. The value 258 (2 + 256·1) gives red 2, green 1,
    // blue 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int SettingFromColour(const QColor &colour)
{
    // toRgb first, so a colour held in another spec still yields RGB parts. Red 2 and green 1 give
    // back 258.
    const QColor rgb = colour.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

CalendarSettings ReadCalendarSettings(const IniFile &ini)
{
    CalendarSettings s;
    // Every read passes the current default as its fallback, so a missing or unreadable key leaves
    // the default in place.
    s.markBirths = ini.readBool(Common, QStringLiteral("COLLAGBIRTH"), s.markBirths);
    s.markDeaths = ini.readBool(Common, QStringLiteral("COLLAGDEATH"), s.markDeaths);
    // A hand-edited number beyond its list would pick no layout at all.
    s.pageOrientation = std::clamp(ini.readInteger(Common, QStringLiteral("TYPELIST"), 0), 0, 1);
    // Each orientation has twelve year-page layouts, hence the range 0..11.
    s.horizontalStyle = std::clamp(ini.readInteger(Common, QStringLiteral("HORZLINES"), 0), 0, 11);
    s.verticalStyle = std::clamp(ini.readInteger(Common, QStringLiteral("VERTLINES"), 0), 0, 11);
    s.weekOrientation = std::clamp(ini.readInteger(Common, QStringLiteral("TYPEWEEK"), 0), 0, 1);
    s.firstDay = std::clamp(ini.readInteger(Common, QStringLiteral("LOCALIZAT"), 0), 0, 1);
    s.collage = ini.readBool(Common, QStringLiteral("COLLAG"), s.collage);

    // Only the paths are read here. The images stay null until LoadCalendarBackgrounds runs.
    for (int i = 0; i < CalendarBackground::Count; ++i)
        s.backgroundPaths[size_t(i)] = ini.readString(Background, backgroundKey(i));

    // Keys are numbered from 1: faces[0] is FONT1 and colours[0] is COLOR1.
    for (size_t n = 0; n < s.faces.size(); ++n)
        s.faces[n] = ini.readString(Font, QStringLiteral("FONT%1").arg(n + 1), s.faces[n]);
    for (size_t n = 0; n < s.colours.size(); ++n)
        s.colours[n] = ini.readInteger(Font, QStringLiteral("COLOR%1").arg(n + 1), s.colours[n]);
    for (size_t n = 0; n < s.styles.size(); ++n) {
        // The set is rebuilt from its three bits. Each bit's fallback is whether the default set
        // has it, so a role with no style keys keeps its default.
        int style = 0;
        for (const StyleBit &b : StyleBits) {
            if (ini.readBool(Font, styleKey(int(n), b.suffix), s.styles[n] & b.bit))
                style |= b.bit;
        }
        s.styles[n] = style;
    }
    return s;
}

void WriteCalendarSettings(IniFile &ini, const CalendarSettings &s)
{
    // Writes exactly the keys ReadCalendarSettings reads, so reading back gives the same values.
    // The loaded images are never written, only their paths.
    ini.writeBool(Common, QStringLiteral("COLLAGBIRTH"), s.markBirths);
    ini.writeBool(Common, QStringLiteral("COLLAGDEATH"), s.markDeaths);
    ini.writeInteger(Common, QStringLiteral("TYPELIST"), s.pageOrientation);
    ini.writeInteger(Common, QStringLiteral("HORZLINES"), s.horizontalStyle);
    ini.writeInteger(Common, QStringLiteral("VERTLINES"), s.verticalStyle);
    ini.writeInteger(Common, QStringLiteral("TYPEWEEK"), s.weekOrientation);
    ini.writeInteger(Common, QStringLiteral("LOCALIZAT"), s.firstDay);
    ini.writeBool(Common, QStringLiteral("COLLAG"), s.collage);

    for (int i = 0; i < CalendarBackground::Count; ++i)
        ini.writeString(Background, backgroundKey(i), s.backgroundPaths[size_t(i)]);

    for (size_t n = 0; n < s.faces.size(); ++n)
        ini.writeString(Font, QStringLiteral("FONT%1").arg(n + 1), s.faces[n]);
    for (size_t n = 0; n < s.colours.size(); ++n)
        ini.writeInteger(Font, QStringLiteral("COLOR%1").arg(n + 1), s.colours[n]);
    for (size_t n = 0; n < s.styles.size(); ++n) {
        // Every role writes three booleans, one per bit, including the bits that are off. That
        // makes fifteen keys.
        for (const StyleBit &b : StyleBits)
            ini.writeBool(Font, styleKey(int(n), b.suffix), s.styles[n] & b.bit);
    }
}

Result<QImage> LoadCalendarBackground(const QString &path)
{
    // A blank path, or one that names no regular file, returns a null image as success rather than
    // a failure. The caller takes that as no background.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    // The size limit stops an oversized file here, before it is decoded.
    const Result<QByteArray> bytes = TextFile::readBytes(path, BackgroundSizeLimit);
    if (!bytes)
        return bytes.status();
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    // Decodes from the bytes already in memory. Auto-transform applies the picture's stored
    // orientation, so a rotated photo comes out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return Status::failure(QStringLiteral("%1: %2").arg(path, reader.errorString()));
    // Every background ends up in one pixel format, and any alpha is dropped.
    return image.convertToFormat(QImage::Format_RGB32);
}

QStringList LoadCalendarBackgrounds(CalendarSettings &s)
{
    QStringList failures;
    for (size_t i = 0; i < s.backgrounds.size(); ++i) {
        // A failed slot is left null and its message is collected. One unreadable file does not
        // stop the others from loading.
        const Result<QImage> image = LoadCalendarBackground(s.backgroundPaths[i]);
        s.backgrounds[i] = image.valueOr(QImage());
        if (!image)
            failures.append(image.message());
    }
    return failures;
}

QStringList LoadCalendarSettings()
{
    CalendarSettings &s = calendarSettings();
    // The whole record is replaced, so any images loaded before are discarded and then reloaded
    // from the new paths.
    s = ReadCalendarSettings(IniFile::read(paths().settingsFile()));
    return LoadCalendarBackgrounds(s);
}

Status SaveCalendarSettings(const CalendarSettings &s)
{
    // The existing file is read first and the calendar keys are written into it, so other parts of
    // the settings are kept.
    IniFile ini = IniFile::read(paths().settingsFile());
    WriteCalendarSettings(ini, s);
    return ini.save(paths().settingsFile());
}

} // namespace Gorvane
