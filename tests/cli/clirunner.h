#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Gorvane::Testing {

// Runs the real gorvane-cli on a data folder of its own, with HOME and XDG_CONFIG_HOME inside a
// temporary folder.
class CliRunner
{
public:
    struct Outcome
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    CliRunner();

    QString dataFolder() const { return m_dir.path() + QStringLiteral("/data/"); }
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    bool exists(const QString &relative) const;

    // The locale the tool runs under (LC_ALL), which chooses the ANSI code page.
    void setLocale(const QString &locale) { m_locale = locale; }
    Outcome run(const QStringList &args) const;

private:
    QTemporaryDir m_dir;
    QString m_locale = QStringLiteral("C.UTF-8");
};

} // namespace Gorvane::Testing
