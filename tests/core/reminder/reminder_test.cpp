// The birthday reminder's period, its full-date test and the hour at which it looks.

#include "core/prefs/texts.h"
#include "core/reminder/birthdayreminder.h"
#include "core/text/datetext.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Gorvane;
using namespace Gorvane::Reminder;

namespace {

// The reminder reads dates of birth in the system's own date form; these tests run under a
// system that writes 12.03.2001, set before anything asks the system.
const bool systemLocaleSet = qputenv("LC_ALL", "ru_RU.UTF-8");

// A register of animals born on the days the cases turn on, in this order.
TAnimalRegister birthdayRegister()
{
    // Fourteen rows, 0 to 13. Results come back in row order, so the expected lists follow this
    // order; Dec28 is row 1 and Spaced row 8.
    const std::pair<const char *, const char *> animals[] = {
        {"Jan2", "02.01.2010"},      {"Dec28", "28.12.2015"},     {"Leap", "29.02.2004"},
        {"Feb28", "28.02.2003"},     {"Mar1", "01.03.2005"},      {"YearOnly", "2015"},
        {"NoDay", "00.12.2015"},     {"Before", "before 28.12.2015"}, {"Spaced", " 28.12.2011 "},
        {"Short", "2.1.2012"},       {"Blank", ""},               {"Feb31", "31.02.2001"},
        {"Iso", "2015-12-28"},       {"Time", "28.12.2015 10:00"},
    };
    TAnimalRegister reg;
    for (const auto &[name, birth] : animals) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QString::fromUtf8(name);
        v[size_t(Field::BEG)] = QString::fromUtf8(birth);
        reg.AppendAnimal(v);
    }
    return reg;
}

QStringList names(const QList<Birthday> &found)
{
    QStringList list;
    for (const Birthday &b : found)
        list.append(b.name);
    return list;
}

// RecordingProgress records each caption, the last maximum given, and the counts of steps and
// ends. This shows whether the register was scanned and how.
class RecordingProgress final : public ProgressSink
{
public:
    void begin(const QString &caption, qint64 maximum) override { captions.append(caption); last = maximum; }
    void step(qint64) override { ++steps; }
    void end() override { ++ends; }

    QStringList captions;
    qint64 last = -1;
    int steps = 0;
    int ends = 0;
};

// SetUp fails at once if LC_ALL could not be set. It resets the texts to English so the progress
// caption reads "Testing ...", and it sets the date pattern.
class ReminderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemLocaleSet);
        Texts::resetToEnglish();
        Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    }
    // Restoring the settings saved at construction keeps a changed pattern or separator from
    // reaching later tests.
    void TearDown() override { Dates::dateSettings() = m_saved; }

private:
    // Member initialisers run when the fixture is constructed, before SetUp changes the date
    // settings.
    Dates::DateSettings m_saved = Dates::dateSettings();
};

// The period runs from today through `days` days later; `listed` gives the expected names in row
// order.
struct PeriodCase
{
    const char *name;
    QDate today;
    int days;
    QStringList listed;
};

class Period : public ReminderTest, public ::testing::WithParamInterface<PeriodCase>
{
};

QStringList list(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *i : items)
        l.append(QString::fromUtf8(i));
    return l;
}

} // namespace

TEST_P(Period, ListsTheAnimalsWhoseBirthdayFallsWithinIt)
{
    const PeriodCase &c = GetParam();
    const TAnimalRegister reg = birthdayRegister();
    EXPECT_EQ(names(BirthdaysInPeriod(reg, c.today, c.days)), c.listed);
}

// Worked ends: 28 Dec 2024 plus 7 days is 4 Jan 2025, so Jan2 and Short (2.1) fall inside. 31 Dec
// plus 1 stops at 1 Jan. 1 Dec plus 100 reaches 11 Mar 2025, which takes in Mar1. A 29 February
// birthday counts on 28 February of a common year, not on 1 March.
INSTANTIATE_TEST_SUITE_P(
    Reminder, Period,
    ::testing::Values(
        // Only complete dates count: a year alone, a day "00", a qualified date, another form or
        // a time after the date are never listed.
        PeriodCase{"Day0ListsOnlyToday", QDate(2024, 12, 28), 0, list({"Dec28", "Spaced"})},
        PeriodCase{"Day0TheDayBefore", QDate(2024, 12, 27), 0, list({})},
        PeriodCase{"Day7On28DecemberReachesIntoJanuary", QDate(2024, 12, 28), 7,
                   list({"Jan2", "Dec28", "Spaced", "Short"})},
        PeriodCase{"Day1On31DecemberStopsBefore2January", QDate(2024, 12, 31), 1, list({})},
        PeriodCase{"OneDigitDayAndMonth", QDate(2025, 1, 2), 0, list({"Jan2", "Short"})},
        PeriodCase{"Leap29FebruaryOn28FebruaryOfACommonYear", QDate(2023, 2, 28), 0, list({"Leap", "Feb28"})},
        PeriodCase{"Leap29FebruaryNotOn1MarchOfACommonYear", QDate(2023, 3, 1), 0, list({"Mar1"})},
        PeriodCase{"Leap29FebruaryOnItsOwnDayInALeapYear", QDate(2024, 2, 29), 0, list({"Leap"})},
        PeriodCase{"Leap28FebruaryOfALeapYearIsNot29", QDate(2024, 2, 28), 0, list({"Feb28"})},
        PeriodCase{"AcrossTheEndOfFebruary", QDate(2023, 2, 27), 2, list({"Leap", "Feb28", "Mar1"})},
        PeriodCase{"Day100OverTheNewYear", QDate(2024, 12, 1), 100,
                   list({"Jan2", "Dec28", "Leap", "Feb28", "Mar1", "Spaced", "Short"})}),
    [](const ::testing::TestParamInfo<PeriodCase> &info) { return std::string(info.param.name); });

// A Birthday carries the row, the date text unchanged (Spaced keeps its spaces) and the name.
TEST_F(ReminderTest, ListedAnimalsKeepTheirDateAsWrittenAndTheirRow)
{
    const TAnimalRegister reg = birthdayRegister();
    const QList<Birthday> found = BirthdaysInPeriod(reg, QDate(2024, 12, 28), 0);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.at(0), (Birthday{1, QStringLiteral("28.12.2015"), QStringLiteral("Dec28")}));
    EXPECT_EQ(found.at(1), (Birthday{8, QStringLiteral(" 28.12.2011 "), QStringLiteral("Spaced")}));
}

// The register is scanned only when the hour equals the reminder hour and the minute is 0; seconds
// do not matter, so 7:00:59 looks and 7:01:00 does not.
TEST_F(ReminderTest, LooksOnlyWithinMinuteZeroOfTheReminderHour)
{
    const TAnimalRegister reg = birthdayRegister();
    const QDate today(2024, 12, 28);
    const struct { QTime time; int hour; bool looks; } cases[] = {
        {QTime(7, 0, 0), 7, true},   {QTime(7, 0, 59), 7, true},  {QTime(7, 1, 0), 7, false},
        {QTime(6, 59, 59), 7, false}, {QTime(19, 0, 0), 7, false}, {QTime(0, 0, 30), 0, true},
        {QTime(12, 0, 0), 0, false},
    };
    for (const auto &c : cases) {
        RecordingProgress progress;
        const NotifyResult r = NotifyFamily(reg, QDateTime(today, c.time), c.hour, 0, progress);
        SCOPED_TRACE(c.time.toString().toStdString() + " at hour " + std::to_string(c.hour));
        EXPECT_EQ(r.checked, c.looks);
        EXPECT_EQ(r.BirthdaysFound(), c.looks);
        EXPECT_EQ(names(r.animals), c.looks ? list({"Dec28", "Spaced"}) : QStringList());
        // The progress window shows only when the register is looked at.
        EXPECT_EQ(progress.captions, c.looks ? list({"Testing ..."}) : QStringList());
        EXPECT_EQ(progress.ends, c.looks ? 1 : 0);
        if (c.looks) {
            // A scan begins with maximum count() - 1 and steps once for each row.
            EXPECT_EQ(progress.last, reg.count() - 1);
            EXPECT_EQ(progress.steps, reg.count());
        }
    }
}

// Dates such as "28.12.2015" are complete in the system's form but cannot be read under the spaced
// pattern, so no animal is listed.
TEST_F(ReminderTest, DatesThePatternCannotReadAreSkipped)
{
    // Complete under the system's form, unreadable under the chosen pattern with its space.
    Dates::SetDateFormat(QStringLiteral("dd mm yyyy"));
    Dates::dateSettings().separator = QLatin1Char(' ');
    EXPECT_TRUE(names(BirthdaysInPeriod(birthdayRegister(), QDate(2024, 12, 28), 0)).isEmpty());
}

// The birthday is placed in the period's real years: 2 Jan lies between 28 Dec 2024 and 4 Jan
// 2025, and an invalid date never matches. BirthdayInYear moves 29 February to 28 February in
// common years, and 2100 is one, since it divides by 100 but not by 400.
TEST(BirthdayPeriod, ComparesRealDaysOverTheNewYear)
{
    const QDate born(2010, 1, 2);
    EXPECT_TRUE(BirthdayInPeriod(born, QDate(2024, 12, 28), QDate(2025, 1, 4)));
    EXPECT_TRUE(BirthdayInPeriod(born, QDate(2025, 1, 2), QDate(2025, 1, 2)));
    EXPECT_FALSE(BirthdayInPeriod(born, QDate(2025, 1, 3), QDate(2025, 4, 12)));
    EXPECT_FALSE(BirthdayInPeriod(QDate(), QDate(2025, 1, 1), QDate(2025, 1, 5)));
    EXPECT_EQ(BirthdayInYear(QDate(2004, 2, 29), 2023), QDate(2023, 2, 28));
    EXPECT_EQ(BirthdayInYear(QDate(2004, 2, 29), 2024), QDate(2024, 2, 29));
    EXPECT_EQ(BirthdayInYear(QDate(2004, 2, 29), 2100), QDate(2100, 2, 28));
}
