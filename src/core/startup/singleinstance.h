#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace Gorvane {

// Keeps a second copy of the program from starting: a per-user lock named "hxijmop_byxxo" in
// the runtime folder. The lock of a copy that crashed is taken over, so a crash never locks the
// user out.
class SingleInstanceGuard
{
public:
    // The lock file's path: $XDG_RUNTIME_DIR (else the temporary folder) + "/hxijmop_byxxo".
    static QString lockPath();

    // True when this process now holds the lock; false when another running copy holds it.
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

inline constexpr auto AlreadyStartedMessage = "The program is already started.";
inline constexpr auto AlreadyStartedCaption = "Press button OK";

} // namespace Gorvane
