#pragma once

#include "core/util/result.h"

#include <QString>

#include <functional>

class QWidget;

namespace Gorvane::Gui {

// Save of the picture windows: asks for a ".bmp" file (SUGGESTED offered), writes it with SAVE
// under the wait cursor, and shows a failure with its reason. DIALOGNAME names the dialog for
// the window tests.
void saveBitmapAs(QWidget *parent, const QString &suggested, const QString &dialogName,
                  const std::function<Status(const QString &path)> &save);

} // namespace Gorvane::Gui
