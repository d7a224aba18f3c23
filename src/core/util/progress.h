#pragma once

#include <QString>

namespace Gorvane {

// What a long operation reports while it runs. The desktop program shows its progress window
// and keeps the windows live between steps; the command-line tool and the tests show nothing.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;

    // Starts a task with a localised caption ("Saving ...") and the last position it will reach.
    virtual void begin(const QString &caption, qint64 maximum) = 0;
    // Moves the gauge; also the moment where pending window messages may run.
    virtual void step(qint64 position) = 0;
    virtual void end() = 0;
};

// A sink that shows nothing: the default for the tool, the tests and the benchmarks.
class SilentProgress final : public ProgressSink
{
public:
    void begin(const QString &, qint64) override {}
    void step(qint64) override {}
    void end() override {}
};

// Ends the task however the scope is left, so an early return never leaves the gauge showing.
class ProgressScope
{
public:
    ProgressScope(ProgressSink &sink, const QString &caption, qint64 maximum) : m_sink(sink)
    {
        m_sink.begin(caption, maximum);
    }
    ~ProgressScope() { m_sink.end(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    void step(qint64 position) { m_sink.step(position); }

private:
    ProgressSink &m_sink;
};

// The sink in use when a caller passes none.
ProgressSink &silentProgress();

} // namespace Gorvane
