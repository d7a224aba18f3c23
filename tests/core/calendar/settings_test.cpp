// The calendar settings in the settings file: defaults, the forms of booleans, integers and
// colours, the style sets, other keys kept, and the background pictures.

#include "core/calendar/calendarsettings.h"
#include "core/prefs/inifile.h"
#include "core/startup/paths.h"
#include "support/tempdatafolder.h"

#include "calendarfixture.h"

#include <QDir>
#include <QFile>

using namespace Gorvane;
using namespace Gorvane::Testing;

namespace {

// An empty IniFile holds no keys, so every field comes from CalendarSettings' own defaults.
TEST(CalendarSettings, FreshSettingsFileGivesTheDefaults)
{
    const CalendarSettings s = ReadCalendarSettings(IniFile());
    EXPECT_EQ(s.pageOrientation, 0);
    EXPECT_EQ(s.horizontalStyle, 0);
    EXPECT_EQ(s.verticalStyle, 0);
    EXPECT_EQ(s.weekOrientation, 0);
    EXPECT_EQ(s.firstDay, 0);
    EXPECT_TRUE(s.markBirths);
    EXPECT_TRUE(s.markDeaths);
    EXPECT_FALSE(s.collage);
    for (const QString &path : s.backgroundPaths)
        EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(s.faces, (std::array<QString, 5>{QStringLiteral("Times"), QStringLiteral("Courier"), QStringLiteral("Arial"),
                                               QStringLiteral("Arial"), QStringLiteral("Times")}));
    EXPECT_EQ(s.colour(CalendarRole::Year), QColor(166, 202, 240));
    EXPECT_EQ(s.colour(CalendarRole::Month), QColor(128, 0, 0));
    EXPECT_EQ(s.colour(CalendarRole::WorkDay), QColor(0, 255, 0));
    EXPECT_EQ(s.colour(CalendarRole::Holiday), QColor(255, 0, 0));
    EXPECT_EQ(s.colour(CalendarRole::Birth), QColor(255, 0, 255));
    EXPECT_EQ(s.colour(CalendarRole::Death), QColor(0, 0, 0));
    using namespace CalendarStyle;
    EXPECT_EQ(s.style(CalendarRole::Year), Bold | Italic);
    EXPECT_EQ(s.style(CalendarRole::Month), Bold | Italic | Underline); // the only role underlined
    EXPECT_EQ(s.style(CalendarRole::WorkDay), Bold);
    EXPECT_EQ(s.style(CalendarRole::Holiday), Bold);
    EXPECT_EQ(s.style(CalendarRole::Death), Bold);
    // Asked with 0 as the second argument, the font comes out at 1 point. The role's bold, italic
    // and underline flags carry over into the QFont.
    const QFont month = s.font(CalendarRole::Month, 0);
    EXPECT_EQ(month.pointSize(), 1);
    EXPECT_TRUE(month.bold() && month.italic() && month.underline());
}

// Key and section names are matched regardless of case ("CollagBirth", "[common]"). Values outside
// a field's range are clamped, and unreadable ones keep the default. COLOR values are R + 256·G +
// 65536·B: 65535 = 255 + 256·255 gives yellow, and 16711680 = 65536·255 gives blue. FONTn, COLORn
// and STYLEn count the roles from 1: Year, Month, WorkDay, Holiday, Birth, Death.
TEST(CalendarSettings, StoredValuesInTheSettingsFilesForms)
{
    const IniFile ini = IniFile::fromText(QStringLiteral("[common]\n"
                                                         "CollagBirth=0\nCOLLAGDEATH=7\nTYPELIST=1\nHORZLINES=6\n"
                                                         "VERTLINES=99\nTYPEWEEK=x\nLOCALIZAT=1\nCOLLAG=1\n"
                                                         "[BACKGROUND]\nYEAR=/pictures/year.jpg\nMONTH12=/pictures/dec.jpg\n"
                                                         "[FONT]\nFONT2=No Such Face\nCOLOR1=65535\nCOLOR6=16711680\n"
                                                         "STYLE2s=0\nSTYLE5l=1\nSTYLE1b=junk\n"));
    const CalendarSettings s = ReadCalendarSettings(ini);
    EXPECT_FALSE(s.markBirths);
    EXPECT_TRUE(s.markDeaths); // any number but 0 is true
    EXPECT_EQ(s.pageOrientation, 1);
    EXPECT_EQ(s.horizontalStyle, 6);
    EXPECT_EQ(s.verticalStyle, 11); // beyond the list: its last item
    EXPECT_EQ(s.weekOrientation, 0); // not a number: the default
    EXPECT_TRUE(s.sundayFirst());
    EXPECT_TRUE(s.collage);
    // With the portrait orientation set (TYPELIST=1), lineStyle() gives the vertical style, here
    // clamped to 11.
    EXPECT_EQ(s.lineStyle(), 11);
    EXPECT_EQ(s.backgroundPaths[CalendarBackground::Year], QStringLiteral("/pictures/year.jpg"));
    EXPECT_EQ(s.backgroundPaths[CalendarBackground::month(12)], QStringLiteral("/pictures/dec.jpg"));
    EXPECT_TRUE(s.backgroundPaths[CalendarBackground::Day].isEmpty());
    EXPECT_EQ(s.face(CalendarRole::Month), QStringLiteral("No Such Face")); // kept though not installed
    EXPECT_EQ(s.colour(CalendarRole::Year), QColor(255, 255, 0));
    EXPECT_EQ(s.colour(CalendarRole::Death), QColor(0, 0, 255));
    using namespace CalendarStyle;
    // STYLE2s=0 clears the underline of the Month role, role 2. STYLE5l=1 sets italic for Birth,
    // role 5. So the letters b, l and s stand for bold, italic and underline.
    EXPECT_EQ(s.style(CalendarRole::Month), Bold | Italic);
    EXPECT_EQ(s.style(CalendarRole::Birth), Bold | Italic);
    EXPECT_EQ(s.style(CalendarRole::Year), Bold | Italic); // a bad boolean keeps the default
}

// WriteCalendarSettings changes only its own keys and leaves unrelated ones alone: LISTFONT inside
// [FONT] and the whole [OTHER] section. Array index i is written under key number i + 1:
// colours[2] becomes COLOR3 and styles[4] becomes STYLE5.
TEST(CalendarSettings, WrittenKeysReadBackAndOtherKeysStay)
{
    CalendarSettings s;
    s.pageOrientation = 1;
    s.horizontalStyle = 4;
    s.verticalStyle = 9;
    s.weekOrientation = 1;
    s.firstDay = 1;
    s.collage = true;
    s.markDeaths = false;
    s.backgroundPaths[CalendarBackground::Day] = QStringLiteral("/p/day one.jpg");
    s.faces[3] = QStringLiteral("DejaVu Sans");
    s.colours[2] = SettingFromColour(QColor(1, 2, 3));
    s.styles[4] = CalendarStyle::Underline;

    IniFile ini = IniFile::fromText(QStringLiteral("[FONT]\nLISTFONT=Sans Serif\n[OTHER]\nKEY=value\n"));
    WriteCalendarSettings(ini, s);
    const QString text = ini.toText();
    EXPECT_TRUE(text.contains(QStringLiteral("LISTFONT=Sans Serif\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[OTHER]\nKEY=value\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("COLLAGDEATH=0\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("COLOR3=197121\n"))); // 1 + 256·2 + 65536·3
    EXPECT_TRUE(text.contains(QStringLiteral("STYLE5b=0\nSTYLE5l=0\nSTYLE5s=1\n")));

    // Reading the written text back must give every changed field again, which checks that the
    // write and read forms agree.
    const CalendarSettings back = ReadCalendarSettings(IniFile::fromText(text));
    EXPECT_EQ(back.pageOrientation, 1);
    EXPECT_EQ(back.horizontalStyle, 4);
    EXPECT_EQ(back.verticalStyle, 9);
    EXPECT_EQ(back.weekOrientation, 1);
    EXPECT_EQ(back.firstDay, 1);
    EXPECT_TRUE(back.collage);
    EXPECT_FALSE(back.markDeaths);
    EXPECT_EQ(back.backgroundPaths, s.backgroundPaths);
    EXPECT_EQ(back.faces, s.faces);
    EXPECT_EQ(back.colours, s.colours);
    EXPECT_EQ(back.styles, s.styles);
}

// The global calendarSettings() is reset both before and after each test, so pictures and values
// loaded here never reach another test. m_folder is a unique_ptr so TearDown can release it before
// the base TearDown runs.
class CalendarFileTest : public CalendarTest
{
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        m_folder = std::make_unique<TempDataFolder>();
        calendarSettings() = CalendarSettings();
    }
    void TearDown() override
    {
        calendarSettings() = CalendarSettings();
        m_folder.reset();
        CalendarTest::TearDown();
    }
    // Writes a 20 x 10 JPEG of one colour into the data folder and returns its full path, to be
    // named in the settings file.
    QString picture(const QString &name, QColor colour) const
    {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_folder->dataFolder() + name;
        image.save(path, "JPEG");
        return path;
    }
    std::unique_ptr<TempDataFolder> m_folder;
};

// LoadCalendarSettings reads the settings file into calendarSettings(), loads each background
// picture and returns one message for each picture it could not decode. TYPEWEEK=1 turns the weeks
// into columns, and the upper-case [COMMON] section reads like [common].
TEST_F(CalendarFileTest, StartUpLoadsThePicturesThatCanBeRead)
{
    const QString year = picture(QStringLiteral("year.jpg"), Qt::blue);
    m_folder->writeFile(QStringLiteral("broken.jpg"), "not a picture");
    const QString broken = m_folder->dataFolder() + QStringLiteral("broken.jpg");
    const QString missing = m_folder->dataFolder() + QStringLiteral("missing.jpg");
    m_folder->writeFile(QStringLiteral("Gorvane.ini"), QStringLiteral("[BACKGROUND]\nYEAR=%1\nMONTH3=%2\nDAY=%3\n"
                                                                       "[COMMON]\nTYPEWEEK=1\n")
                                                           .arg(year, broken, missing)
                                                           .toUtf8());
    const QStringList failures = LoadCalendarSettings();
    const CalendarSettings &s = calendarSettings();
    EXPECT_TRUE(s.verticalWeeks());
    EXPECT_EQ(s.backgrounds[CalendarBackground::Year].size(), QSize(20, 10));
    // A broken picture is reported and stays empty; a missing one is quietly empty, its path kept.
    EXPECT_TRUE(s.backgrounds[CalendarBackground::month(3)].isNull());
    // Only the broken file counts as a failure. The missing one adds no message.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith(broken));
    EXPECT_TRUE(s.backgrounds[CalendarBackground::Day].isNull());
    EXPECT_EQ(s.backgroundPaths[CalendarBackground::Day], missing);
}

// The existing file uses CRLF line ends and keys of the program's other settings. The save must
// keep them and add the calendar keys. firstDay 1 is stored as LOCALIZAT=1, and the Month role's
// default underline as STYLE2s=1.
TEST_F(CalendarFileTest, SaveKeepsTheProgramsOwnKeys)
{
    m_folder->writeFile(QStringLiteral("Gorvane.ini"), "[LANGUAGES]\r\nLANGUAGE=ru\r\n[FONT]\r\nTREEFONT=Serif\r\n");
    CalendarSettings s;
    s.firstDay = 1;
    ASSERT_TRUE(SaveCalendarSettings(s).ok());
    const QByteArray text = m_folder->readFile(QStringLiteral("Gorvane.ini"));
    EXPECT_TRUE(text.contains("LANGUAGE=ru"));
    EXPECT_TRUE(text.contains("TREEFONT=Serif"));
    EXPECT_TRUE(text.contains("LOCALIZAT=1"));
    EXPECT_TRUE(text.contains("STYLE2s=1"));
}

} // namespace
