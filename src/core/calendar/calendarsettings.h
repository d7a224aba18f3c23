#pragma once

#include "core/util/result.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

namespace Gorvane {

class IniFile;

// The six ways text is written on a calendar page. Births and deaths share one face and one
// style and differ only in colour.
enum class CalendarRole { Year, Month, WorkDay, Holiday, Birth, Death };

// The bits of a role's style set.
namespace CalendarStyle {
inline constexpr int Bold = 1;
inline constexpr int Italic = 2;
inline constexpr int Underline = 4;
} // namespace CalendarStyle

// The background pictures: the year, the twelve months, the day.
namespace CalendarBackground {
inline constexpr int Count = 14;
inline constexpr int Year = 0;
inline constexpr int Day = 13;
// The background of month M (1..12).
inline constexpr int month(int m) { return m; }
} // namespace CalendarBackground

// Everything the calendar is drawn with: which events are marked, the page and week layout,
// the background pictures (held loaded) and the six text roles. One record for the whole run,
// loaded from the settings file at start-up and changed by the calendar preferences.
struct CalendarSettings
{
    int pageOrientation = 0;  // TYPELIST: 0 landscape, 1 portrait
    int horizontalStyle = 0;  // HORZLINES: layout of the landscape year page, 0..11
    int verticalStyle = 0;    // VERTLINES: layout of the portrait year page, 0..11
    int weekOrientation = 0;  // TYPEWEEK: 0 a week is a row, 1 a week is a column
    int firstDay = 0;         // LOCALIZAT: 0 Monday, 1 Sunday
    bool collage = false;     // COLLAG: each month's background inside its block of the year page
    bool markBirths = true;   // COLLAGBIRTH
    bool markDeaths = true;   // COLLAGDEATH

    // The pictures' paths as stored, and the pictures loaded from them (null when the path is
    // empty, names no file or the file could not be read).
    std::array<QString, CalendarBackground::Count> backgroundPaths;
    std::array<QImage, CalendarBackground::Count> backgrounds;

    // Faces of the year, month, work-day, holiday and birth-and-death roles.
    std::array<QString, 5> faces = {QStringLiteral("Times"), QStringLiteral("Courier"), QStringLiteral("Arial"),
                                    QStringLiteral("Arial"), QStringLiteral("Times")};
    // Colours of the six roles in the settings file's form, R + 256·G + 65536·B.
    std::array<int, 6> colours = {15780518, 128, 65280, 255, 16711935, 0};
    // Style sets of the five face roles (births and deaths share the last one).
    std::array<int, 5> styles = {CalendarStyle::Bold | CalendarStyle::Italic,
                                 CalendarStyle::Bold | CalendarStyle::Italic | CalendarStyle::Underline,
                                 CalendarStyle::Bold, CalendarStyle::Bold, CalendarStyle::Bold};

    bool portrait() const { return pageOrientation == 1; }
    bool verticalWeeks() const { return weekOrientation == 1; }
    bool sundayFirst() const { return firstDay == 1; }
    // The line style of the year page in the current orientation.
    int lineStyle() const { return portrait() ? verticalStyle : horizontalStyle; }

    QString face(CalendarRole role) const;
    QColor colour(CalendarRole role) const;
    int style(CalendarRole role) const;
    // The role's face and style at POINTSIZE (at least 1).
    QFont font(CalendarRole role, int pointSize) const;
};

// The calendar settings of the run.
CalendarSettings &calendarSettings();

// Colours as the settings file holds them: red in the lowest byte, green, then blue. Bits above
// the blue byte are ignored.
QColor ColourFromSetting(int value);
int SettingFromColour(const QColor &colour);

// The stored calendar values of INI: sections COMMON, BACKGROUND and FONT. Missing keys and
// values that are not numbers give the defaults; list positions out of range are brought into
// range. The pictures are not loaded.
CalendarSettings ReadCalendarSettings(const IniFile &ini);
// Writes every calendar key of S into INI, keeping every other key.
void WriteCalendarSettings(IniFile &ini, const CalendarSettings &s);

// A background picture from PATH: a null image when PATH is empty or names no regular file,
// a failure with the reason when the file is there but cannot be read as a picture.
Result<QImage> LoadCalendarBackground(const QString &path);
// Loads every background of S from its path; returns what could not be read, one line each.
QStringList LoadCalendarBackgrounds(CalendarSettings &s);

// The start-up load: the data folder's settings file into calendarSettings(), with the
// background pictures. Returns the pictures that could not be read; those stay empty.
QStringList LoadCalendarSettings();
// Writes the calendar keys of S into the data folder's settings file, keeping every other key.
Status SaveCalendarSettings(const CalendarSettings &s);

} // namespace Gorvane
