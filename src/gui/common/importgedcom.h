#pragma once

#include "core/util/codepage.h"

#include <QString>

class QWidget;

namespace Gorvane::Gui {

// Imports the GEDCOM file PATH into the register through the session, as the preferences
// window's Import button does. The import replaces every animal, so it asks first when the
// register holds any; it shows progress, and tells how it ended (a refused file, a failure, files
// not copied, characters the code page could not hold). True when the register was replaced.
bool importGedcomFile(QWidget *parent, const QString &path, TextEncoding charset);

} // namespace Gorvane::Gui
