#pragma once

#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/startup/paths.h"
#include "core/util/codepage.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace Gorvane::Testing {

// A fresh data folder, English texts and the locale's code page for every test; a test that
// needs its own program folder (language list, preset settings) calls useOwnProgramFolder().
class PrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::make_unique<TempDataFolder>();
        m_ansi = CodePages::ansi().number();
        Texts::resetToEnglish();
    }

    void TearDown() override
    {
        CodePages::setAnsiNumber(m_ansi);
        Texts::resetToEnglish();
        m_folder.reset();
    }

    void useOwnProgramFolder()
    {
        paths().exeFolder = m_folder->root() + QStringLiteral("program/");
        paths().rebuild();
        QDir().mkpath(paths().exeFolder);
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempDataFolder &folder() { return *m_folder; }

private:
    std::unique_ptr<TempDataFolder> m_folder;
    int m_ansi = 1252;
};

} // namespace Gorvane::Testing
