#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace Gorvane {

// The outcome of an operation that can fail: success, or the reason it failed in words the
// user can read ("Cannot write /home/ann/Gorvane/Gorvane.csv: No space left on device").
class [[nodiscard]] Status
{
public:
    Status() = default;
    static Status failure(QString message) { Status s; s.m_ok = false; s.m_message = std::move(message); return s; }
    // A failure that is no fault of the machine: the operation was refused for what it was
    // asked to do (a list too long to show), and asking again will not help.
    static Status refusal(QString message)
    {
        Status s = failure(std::move(message));
        s.m_refused = true;
        return s;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    bool refused() const { return m_refused; }
    const QString &message() const { return m_message; }

private:
    bool m_ok = true;
    bool m_refused = false;
    QString m_message;
};

// A value, or the reason it could not be had.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Status failure) : m_status(std::move(failure)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return &*m_value; }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    const Status &status() const { return m_status; }
    const QString &message() const { return m_status.message(); }

private:
    std::optional<T> m_value;
    Status m_status;
};

} // namespace Gorvane
