/*
 * Checks that SingleInstanceGuard lets one holder at a time take a lock file whose path lies under
 * the folder named by XDG_RUNTIME_DIR. It also checks that the lock is free again once its holder
 * is destroyed, and that a lock file left by a crashed copy does not block a new one. Each test
 * points the variable at its own temporary folder, so runs never share a lock.
 */
#include "core/startup/singleinstance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

using namespace Gorvane;

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The folder is made owner-only, as the XDG base directory rules ask of a per-user runtime
    // folder.
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // lockPath is read after the variable is set, so it must follow the variable at call time.
    EXPECT_TRUE(SingleInstanceGuard::lockPath().startsWith(runtime.path()));
    EXPECT_TRUE(SingleInstanceGuard::lockPath().endsWith(QStringLiteral("hxijmop_byxxo")));
    {
        SingleInstanceGuard first;
        ASSERT_TRUE(first.acquire());
        SingleInstanceGuard second;
        EXPECT_FALSE(second.acquire());
    }
    // first and second went out of scope at the closing brace, so the lock they fought over is
    // free again.
    SingleInstanceGuard again;
    EXPECT_TRUE(again.acquire());
}

TEST(SingleInstance, LockLeftByACrashedCopyIsTakenOver)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A lock file naming a process that no longer runs, as a crash leaves it.
    QFile stale(SingleInstanceGuard::lockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The first line names a process that does not run, and the last line carries this machine's
    // own host name.
    stale.write("999999\ngorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    SingleInstanceGuard guard;
    EXPECT_TRUE(guard.acquire());
}
