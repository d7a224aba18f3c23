#pragma once

#include "core/register/animalregister.h"
#include "core/register/datafile.h"
#include "core/startup/paths.h"
#include "core/util/codepage.h"
#include "core/util/progress.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace Gorvane::Gedcom {

// The text of a GEDCOM 5.5 file, its lines ended by CR LF, with the stretches of it that describe
// each animal (its individual record and its note record), so that the animals whose text a
// code page cannot hold can be named.
struct ExportText
{
    struct Span
    {
        int row = 0;
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    QString text;
    QList<Span> spans;

    QStringList lines() const;
};

// The register's GEDCOM file. Animals are individuals numbered by their rows; each
// distinct pair of parents found in the register is a family, numbered from N (the number of
// animals) in order of first appearance; the animal's note is a NOTE record numbered row + 2N and
// its portrait an OBJE link; the fourteen animal fields travel in the program's own tags
// (ABRE ... APNO). A register holding only the placeholder row gives the header and "0 TRLR".
// TODAY is the date of the header. Takes time in proportion to the register's size.
ExportText exportGedcomText(const TAnimalRegister &reg, const AppPaths &p, TextEncoding charset,
                            const QDate &today, ProgressSink &progress = silentProgress());

// The text in UTF-8 with a byte-order mark (UTF8) or in the ANSI code page; *LOSSYANIMALS gets
// the names of the animals whose text the code page could not hold, in register order.
QByteArray encodeGedcom(const ExportText &text, const TAnimalRegister &reg, TextEncoding charset,
                        QStringList *lossyAnimals = nullptr);

// Writes the register's GEDCOM file to PATH, replacing it. The register is never changed.
SaveReport ExportGedcom(const TAnimalRegister &reg, const QString &path, const AppPaths &p, TextEncoding charset,
                        ProgressSink &progress = silentProgress(), const QDate &today = QDate::currentDate());

} // namespace Gorvane::Gedcom
