#pragma once

#include <QString>

namespace Gorvane {

// What the ZIP backup and restore report while they run: the progress of the whole operation
// and of the file at hand. Both are called on the thread that runs the operation, and both
// answer whether the user asked to cancel; the operation stops at the first call that says so.
// The desktop program shows its two-gauge progress window and lets pending window messages run
// there; the command-line tool and the tests show nothing.
class ArchiveProgress
{
public:
    enum class Phase { Start, Running, End };

    virtual ~ArchiveProgress() = default;

    // Start comes once before anything is packed or unpacked (a new operation: any earlier
    // cancel request is forgotten), End once after the last call, however the operation ended.
    // PERCENT is 0 to 100.
    virtual bool overallProgress(Phase phase, double percent) = 0;
    // FILENAME is the entry's name relative to the data folder ("foto/Rex.jpg").
    virtual bool fileProgress(const QString &fileName, double percent) = 0;
};

// Progress that shows nothing and never cancels.
class SilentArchiveProgress final : public ArchiveProgress
{
public:
    bool overallProgress(Phase, double) override { return false; }
    bool fileProgress(const QString &, double) override { return false; }
};

ArchiveProgress &silentArchiveProgress();

// An operation's span on PROGRESS: Start when it begins, End when it goes out of scope, however
// the operation ends.
class ArchivePhase
{
public:
    explicit ArchivePhase(ArchiveProgress &progress)
        : m_progress(progress), m_cancelledAtStart(progress.overallProgress(ArchiveProgress::Phase::Start, 0))
    {
    }
    ~ArchivePhase() { (void)m_progress.overallProgress(ArchiveProgress::Phase::End, 100); }
    ArchivePhase(const ArchivePhase &) = delete;
    ArchivePhase &operator=(const ArchivePhase &) = delete;

    // The user cancelled as the operation started.
    bool cancelledAtStart() const { return m_cancelledAtStart; }

private:
    ArchiveProgress &m_progress;
    bool m_cancelledAtStart;
};

} // namespace Gorvane
