#pragma once

#include "core/notes/notefile.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "core/text/datetext.h"
#include "core/util/codepage.h"
#include "support/tempdatafolder.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace Gorvane::Testing {

inline QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// One animal for a test register: only the fields named are filled.
inline AnimalValues animal(std::initializer_list<std::pair<Field, const char *>> fields)
{
    AnimalValues v;
    for (const auto &[field, value] : fields)
        v[size_t(field)] = u8(value);
    return v;
}

// A fresh data folder, English texts, dates as dd.mm.yyyy and the Western ANSI code page.
class GedcomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
        CodePages::setAnsiNumber(1252);
    }
    void TearDown() override { CodePages::setAnsiNumber(CodePages::ansiNumber()); }

    static QByteArray fixture(const char *name)
    {
        QFile file(QStringLiteral(GORVANE_SOURCE_DIR "/tests/core/gedcom/data/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeNote(const QString &name, const QStringList &lines) const
    {
        ASSERT_TRUE(Notes::writeRichNote(paths().textFolder + name + QLatin1String(".txt"), lines));
    }
    QStringList noteOf(const QString &name) const
    {
        const Result<QStringList> lines = Notes::notePlainLines(paths().textFolder + name + QLatin1String(".txt"));
        return lines ? lines.value() : QStringList{QStringLiteral("<no note>")};
    }

    TempDataFolder m_folder;
};

} // namespace Gorvane::Testing
