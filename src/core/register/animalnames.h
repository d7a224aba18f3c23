#pragma once

#include <QString>
#include <QStringView>

namespace Gorvane {

// The key a name is known by wherever two animals must not share it: trimmed, letter case
// ignored. "Rex", " REX " and "rex" have one key, so the register holds only one of them and
// they never share a per-animal file.
QString NameKey(QStringView name);

// Whether TEXT holds a character that would break a line of the data file: ";", CR or LF.
bool HasDataSeparator(QStringView text);

// TEXT as the register may hold it: ";" becomes "," and CR and LF become blanks, as the GEDCOM
// import has always cleaned its values.
QString WithoutDataSeparators(QStringView text);

} // namespace Gorvane
