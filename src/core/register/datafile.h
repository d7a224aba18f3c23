#pragma once

#include "core/register/animalregister.h"
#include "core/util/codepage.h"
#include "core/util/progress.h"
#include "core/util/result.h"

#include <QString>
#include <QStringList>

namespace Gorvane {

// How the data file is read: its encoding, and the current language's words for the two sexes,
// which a SEX value is turned back into "M" or "F" by (empty words match nothing, as at
// start-up, when the register is read before any language is applied).
struct DataFileOptions
{
    TextEncoding encoding = TextEncoding::Ansi;
    QString maleWord;
    QString femaleWord;
};

// The result of a save: whether the file was written, and the names of the animals whose text
// the ANSI code page could not hold (written with "?" in their place).
struct SaveReport
{
    Status status;
    QStringList lossyAnimals;
};

// The result of a load: whether the file was read, and the names of the animals whose line
// held bytes that are not UTF-8 (read with U+FFFD in their place; a save writes them so).
struct [[nodiscard]] LoadReport
{
    Status status;
    QStringList damagedAnimals;

    bool ok() const { return status.ok(); }
    explicit operator bool() const { return status.ok(); }
    const QString &message() const { return status.message(); }
};

// Splits one data-file line into the 23 values: each of the first 22 fields ends at the next ";"
// and the rest of the line is cut to 32000 characters after it; the 23rd takes what remains,
// and is emptied when it still holds a ";" (a line of more than 23 fields). Missing fields are
// empty; nothing is trimmed.
AnimalValues SplitDataLine(QStringView line);
// The 23 values joined by ";".
QString JoinDataLine(const TAnimalRegister &reg, int row);

// Reads the data file into REG, replacing what it held. Lines end at CR LF, LF or a CR alone.
// A file without lines gives the placeholder row; a file that cannot be read (missing, not a
// regular file, unreadable) is reported and also leaves the placeholder row, so the register
// stays usable.
LoadReport LoadStringGrid(TAnimalRegister &reg, const QString &path, const DataFileOptions &options,
                          ProgressSink &progress = silentProgress());
// The same from bytes already in memory (never fails); the animals whose line is not valid
// UTF-8 are added to DAMAGED when given.
void LoadStringGridFromBytes(TAnimalRegister &reg, const QByteArray &bytes, const DataFileOptions &options,
                             QStringList *damaged = nullptr);

// Writes the whole register, one CR LF line per row, through a temporary file that replaces the
// old one only when everything was written.
SaveReport SaveStringGrid(const TAnimalRegister &reg, const QString &path, TextEncoding encoding,
                          ProgressSink &progress = silentProgress());
QByteArray SaveStringGridToBytes(const TAnimalRegister &reg, TextEncoding encoding,
                                 QStringList *lossyAnimals = nullptr, ProgressSink &progress = silentProgress());

// The options and encoding in force: DataEncoding of the settings; the sex words of the applied
// language when WITHSEXWORDS, none otherwise.
DataFileOptions currentDataFileOptions(bool withSexWords);
TextEncoding currentDataEncoding();

} // namespace Gorvane
