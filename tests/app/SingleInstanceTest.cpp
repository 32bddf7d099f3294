// One program per settings file: the second start reaches the first one.
#include "platform/gui/qt/SingleInstance.h"
#include "platform/testing/TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(SingleInstance, TheSecondStartAsksTheFirstToShowItself) {
    const std::string settings = TestHome() + "/.config/Zorlaque/Dodev_Kyo.reg";
    SingleInstance first(settings);
    int shown = 0;
    first.OnActivationRequested = [&shown] { ++shown; };
    ASSERT_TRUE(first.BecomePrimary());

    SingleInstance second(settings);
    EXPECT_FALSE(second.BecomePrimary());
    bool answered = false;
    std::thread later([&] { answered = second.ActivatePrimary(5000); });
    QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 5000);
    later.join();
    EXPECT_TRUE(answered);

    // Another settings file is another program.
    SingleInstance other(TestHome() + "/autre/Dodev_Kyo.reg");
    EXPECT_TRUE(other.BecomePrimary());
}

TEST(SingleInstance, ALockLeftByAKilledProgramDoesNotBlock) {
    const std::string settings = TestHome() + "/tue/Dodev_Kyo.reg";
    SingleInstance probe(settings);
    // A lock as a program writes it, whose process is gone.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    auto writeLock = [&](qint64 holder) {
        QFile lock(probe.LockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(QByteArray::number(holder) + "\n" +
                   QCoreApplication::applicationName().toUtf8() + "\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
    };
    // Held by a live program (this one, as far as the lock can tell): taken.
    writeLock(QCoreApplication::applicationPid());
    EXPECT_FALSE(SingleInstance(settings).BecomePrimary());

    writeLock(pid);
    SingleInstance next(settings);
    EXPECT_TRUE(next.BecomePrimary());
}

} // namespace
