#pragma once

#include "core/util/result.h"

#include <QString>

#include <atomic>

// The About window's version check: the maker's web server announces the latest version in a
// small text file, which is compared with this build's version label.
namespace Gorvane::About {

// Whether the ANNOUNCED version text is newer than the version label CURRENT: greater when the
// two are compared character by character ("Version 0.1.1" is newer than "Version 0.1.0"). An
// empty or equal text is not newer.
bool IsNewerVersion(const QString &announced, const QString &current);

// Asks the maker's web server SITE for its version file and returns the text it holds, without
// the spaces and line end around it. Blocks until the answer: run it off the windows' thread.
// No answer, an HTTP error status or a cancel through CANCEL is a failure with the reason.
[[nodiscard]] Result<QString> RequestVersionText(const QString &site, const std::atomic<bool> *cancel = nullptr);

} // namespace Gorvane::About
