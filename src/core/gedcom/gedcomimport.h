#pragma once

#include "core/gedcom/gedcomreader.h"
#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "core/util/codepage.h"
#include "core/util/progress.h"
#include "core/util/result.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Gorvane::Gedcom {

// What an import did.
struct ImportReport
{
    Status status;            // refused, the GEDCOM file could not be read, or the data file not written
    bool refused = false;     // the file is not a GEDCOM file of individuals: nothing was changed
    int animals = 0;          // individuals read
    QStringList lossyAnimals; // animals whose text the data file's ANSI code page could not hold
    QStringList problems;     // note files and portraits that could not be written
};

// Reads GEDCOM bytes in the chosen charset (UTF8, else the ANSI code page; the file's own CHAR
// line is not consulted, and a UTF-8 byte-order mark is skipped). Touches nothing.
ImportedRegister readGedcomBytes(QByteArrayView bytes, TextEncoding charset,
                                 ProgressSink &progress = silentProgress());

// Replaces the whole register by the individuals of the GEDCOM file at PATH: reads and resolves
// the whole file first (a file without a HEAD record or without an INDI record is refused), then
// replaces the register and saves it in the data file's encoding, and only once it is saved
// writes the notes as rich text into the text folder and copies the portraits the file links
// into the portrait folder (regular files that read as pictures, at most 50 MB). A file that
// is refused or cannot be read, or a data file that cannot be written, leaves the register and
// every file as they were. Files of earlier animals stay and belong to any imported animal of
// the same name.
ImportReport ImportGedcom(TAnimalRegister &reg, const QString &path, const AppPaths &p, TextEncoding charset,
                          ProgressSink &progress = silentProgress());

} // namespace Gorvane::Gedcom
