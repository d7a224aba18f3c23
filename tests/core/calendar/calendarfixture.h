#pragma once

#include "core/calendar/calendarsettings.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/text/datetext.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
#include <initializer_list>

namespace Gorvane::Testing {

// One animal of a calendar register: its name and its birth and death texts.
struct Dated
{
    const char *name;
    const char *birth;
    const char *death = "";
};

inline TAnimalRegister datedRegister(std::initializer_list<Dated> animals)
{
    TAnimalRegister reg;
    for (const Dated &a : animals) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QString::fromUtf8(a.name);
        v[size_t(Field::BEG)] = QString::fromUtf8(a.birth);
        v[size_t(Field::END)] = QString::fromUtf8(a.death);
        reg.AppendAnimal(v);
    }
    return reg;
}

// Every calendar test reads dates as "dd.MM.yyyy" in English and leaves the date settings as
// it found them.
class CalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        Dates::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    }
    void TearDown() override
    {
        Dates::dateSettings() = m_saved;
        Texts::resetToEnglish();
    }

private:
    Dates::DateSettings m_saved = Dates::dateSettings();
};

// How many pixels of AREA of IMAGE pass TEST.
inline int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Pixels drawn in a colour close to a role's pure colour: text edges are blended with white,
// and those of the dark red month title must not count as red.
inline bool reddish(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
inline bool greenish(QColor c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; }

} // namespace Gorvane::Testing
