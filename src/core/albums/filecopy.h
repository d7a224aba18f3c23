#pragma once

#include "core/util/progress.h"
#include "core/util/result.h"

#include <QString>

namespace Gorvane::Albums {

// The size of the blocks a file is copied in; the progress moves after each.
inline constexpr int CopyBlockSize = 8194;

// Copies the regular file SOURCE to TARGET in blocks, reporting the bytes copied so far to
// PROGRESS (maximum: the file's size). The copy goes to a temporary file beside TARGET that
// takes TARGET's name only once it is whole, so a full disk or a failed read never leaves a
// half-copied file under the final name; an existing TARGET is replaced. The new file has the
// normal permissions of a file the user makes.
Status copyFile(const QString &source, const QString &target, ProgressSink &progress = silentProgress(),
                const QString &caption = QString());

} // namespace Gorvane::Albums
