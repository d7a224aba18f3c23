#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace Gorvane::Testing {

// A fresh data folder in a temporary folder, with HOME and XDG_CONFIG_HOME pointed inside it so
// that no test reads or writes the user's own settings. Puts its paths in force; the program
// folder is the build's binary folder, where the language files lie.
class TempDataFolder
{
public:
    TempDataFolder();
    ~TempDataFolder();

    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    QString dataFolder() const;
    // Writes FILE (relative to the data folder) with BYTES, creating folders on the way.
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    bool exists(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

} // namespace Gorvane::Testing
