#pragma once

// Helpers of the page tests: small registers with any fields, picture and note files in a
// temporary data folder, and expected pages read from the data folder of the tests.

#include "core/pages/pagepictures.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "support/tempdatafolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace Gorvane::Testing {

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(u8(item));
    return list;
}

// One animal: the fields given, the others empty.
using AnimalFields = std::initializer_list<std::pair<Field, const char *>>;

inline TAnimalRegister makeAnimals(std::initializer_list<AnimalFields> animals)
{
    TAnimalRegister reg;
    for (const AnimalFields &fields : animals) {
        AnimalValues values;
        for (const auto &[field, value] : fields)
            values[size_t(field)] = u8(value);
        reg.AppendAnimal(values);
    }
    return reg;
}

// An expected page from tests/core/pages/data: its lines joined without separators, lines that
// start with "##" left out, and {EXE}, {DATA}, {LEFT}, {RIGHT}, {PAPER}, {FRAME} replaced by the
// program folder, the data folder, the arrows' addresses and the book's two pictures.
inline QString expectedPage(const char *name)
{
    QFile file(QStringLiteral(GORVANE_SOURCE_DIR "/tests/core/pages/data/") + u8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QString page;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("##")))
            page += line;
    }
    using namespace PagePictures;
    return page.replace(QLatin1String("{EXE}"), paths().exeFolder)
        .replace(QLatin1String("{DATA}"), paths().dataFolder)
        .replace(QLatin1String("{LEFT}"), DataUriPrefix + leftArrowPng())
        .replace(QLatin1String("{RIGHT}"), DataUriPrefix + rightArrowPng())
        .replace(QLatin1String("{PAPER}"), paperTilePng())
        .replace(QLatin1String("{FRAME}"), frameOrnamentPng());
}

// Compares two pages and, when they differ, shows where.
inline void expectSamePage(const QString &actual, const QString &expected)
{
    if (actual == expected)
        return;
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 60);
    ADD_FAILURE() << "pages differ at " << i << "\n  actual:   ..." << actual.mid(from, 160).toStdString()
                  << "\n  expected: ..." << expected.mid(from, 160).toStdString();
}

// A data folder in force with English texts.
class PagesTest : public testing::Test
{
protected:
    PagesTest() { Texts::resetToEnglish(); }

    // Creates a file (a picture or a note) under the data folder.
    void writeFile(const char *relative, const QByteArray &bytes = "x") const { m_folder.writeFile(u8(relative), bytes); }

    TempDataFolder m_folder;
};

} // namespace Gorvane::Testing
