#pragma once

#include <QByteArray>
#include <QProcess>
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
    // A runner whose data folder is DATAFOLDER (ending with "/"), on a disk of the test's choice.
    explicit CliRunner(const QString &dataFolder);

    QString dataFolder() const { return m_dataFolder; }
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    bool exists(const QString &relative) const;

    // The locale the tool runs under (LC_ALL), which chooses the ANSI code page.
    void setLocale(const QString &locale) { m_locale = locale; }
    Outcome run(const QStringList &args) const;
    // Starts the tool without waiting for it; the caller waits or kills.
    void start(QProcess &process, const QStringList &args) const;

private:
    QTemporaryDir m_dir;
    QString m_dataFolder;
    QString m_locale = QStringLiteral("C.UTF-8");
};

} // namespace Gorvane::Testing
