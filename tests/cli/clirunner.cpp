/*
 * Each runner owns a temporary folder that holds a fake home and, unless one is given, the data
 * folder. The file helpers take paths relative to that data folder. run and start launch the tool
 * with the data folder first on the command line and with a controlled environment.
 */
#include "cli/clirunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace Gorvane::Testing {

CliRunner::CliRunner() : CliRunner(QString()) {}

CliRunner::CliRunner(const QString &dataFolder)
    : m_dataFolder(dataFolder.isEmpty() ? m_dir.path() + QStringLiteral("/data/") : dataFolder)
{
    QDir().mkpath(m_dir.path() + QStringLiteral("/home/Documents"));
    QDir().mkpath(m_dataFolder);
}

void CliRunner::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString path = dataFolder() + relative;
    // Parent folders are created first, so nested paths such as "fotos/Rex/1.jpg" can be written;
    // if the open fails, nothing is written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray CliRunner::readFile(const QString &relative) const
{
    QFile file(dataFolder() + relative);
    // A missing or unreadable file reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool CliRunner::exists(const QString &relative) const
{
    return QFileInfo::exists(dataFolder() + relative);
}

void CliRunner::start(QProcess &process, const QStringList &args) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("LC_ALL"), m_locale);
    process.setProcessEnvironment(env);
    // The tool path comes from the GORVANE_CLI macro; "--data-folder" always comes before the
    // test's own arguments.
    process.start(QStringLiteral(GORVANE_CLI), QStringList{QStringLiteral("--data-folder"), dataFolder()} + args);
}

CliRunner::Outcome CliRunner::run(const QStringList &args) const
{
    QProcess process;
    start(process, args);
    process.waitForFinished(60000);
    Outcome outcome;
    // A crash gives -1, so it can never pass as exit code 0; both output streams are decoded as
    // UTF-8.
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

} // namespace Gorvane::Testing
