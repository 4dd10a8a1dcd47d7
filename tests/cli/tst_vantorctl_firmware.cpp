#include <csignal>

#include <QProcess>
#include <QtTest>

#include "vantorctl_process.h"

// Runs the real vantorctl firmware command over the simulated devices and the
// in-process simulated firmware service.
class TestVantorctlFirmware : public QObject {
    Q_OBJECT

    using Run = VantorctlRun;

    static QProcessEnvironment environment(int imageSize)
    {
        QProcessEnvironment environment = vantorctlEnvironment();
        environment.insert(QStringLiteral("VANTOR_SIM_FIRMWARE_IMAGE_SIZE"), QString::number(imageSize));
        return environment;
    }

    static Run run(const QStringList &arguments, int imageSize = 8192) { return runVantorctl(arguments, environment(imageSize)); }

private Q_SLOTS:
    void checkPrintsCurrentAndTargetVersions()
    {
        const Run r = run({"--simulator", "firmware", "check", "Vantor One"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("Current version: 1.4.2\nTarget version: v1.5.0\nUpdate available: yes\n"), qPrintable(r.out));
    }

    void updateInstallsTheNewVersionWithProgress()
    {
        const Run r = run({"--simulator", "firmware", "update", "Vantor Connect"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("Turn off and on the device."), qPrintable(r.out + r.err));
        QVERIFY(r.out.contains("Device reports firmware version: 2.2.0"));
        QVERIFY(r.err.contains(QRegularExpression("100%  8\\.0/8\\.0 KiB  [0-9.]+ KiB/s  0:00 left")));
    }

    // A nearly empty device is refused before anything reaches the firmware
    // service or the device.
    void lowBatteryRefusesBeforeSendingAnything()
    {
        QProcessEnvironment env = environment(8192);
        env.insert(QStringLiteral("VANTOR_SIM_BATTERY"), QStringLiteral("10"));
        const Run r = runVantorctl({"--simulator", "--verbose", "firmware", "update", "Vantor One"}, env);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Charge the device to at least 25 % before updating the firmware.\n"), qPrintable(r.err));
        QVERIFY2(!r.err.contains("[BLE] Writing") && !r.err.contains("[BLE] Raw write"), qPrintable(r.err));
        QVERIFY2(!r.err.contains("FirmwareUpdate:"), qPrintable(r.err));
        QVERIFY(!r.out.contains("Current version"));
    }

    void unknownBatteryNeedsConsent()
    {
        QProcessEnvironment env = environment(8192);
        env.insert(QStringLiteral("VANTOR_SIM_BATTERY"), QStringLiteral("unknown"));
        const Run refused = runVantorctl({"--simulator", "firmware", "update", "Vantor One"}, env);
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains("--allow-unknown-battery"), qPrintable(refused.err));
        QVERIFY(!refused.out.contains("Current version"));

        const Run allowed = runVantorctl({"--simulator", "firmware", "update", "Vantor One", "--allow-unknown-battery"}, env);
        QCOMPARE(allowed.status, 0);
        QVERIFY2(allowed.out.contains("Device reports firmware version: 1.5.0"), qPrintable(allowed.out + allowed.err));
    }

    void badSimulatedBatteryIsRefused()
    {
        QProcessEnvironment env = environment(8192);
        env.insert(QStringLiteral("VANTOR_SIM_BATTERY"), QStringLiteral("lots"));
        const Run r = runVantorctl({"--simulator", "list"}, env);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("VANTOR_SIM_BATTERY"), qPrintable(r.err));
    }

    void interruptCancelsTheUpdate()
    {
        QProcess process;
        process.setProcessEnvironment(environment(256 * 1024));
        process.start(QStringLiteral(VANTORCTL_PATH), {"--simulator", "firmware", "update", "Vantor One"});
        QString err;
        QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromUtf8(process.readAllStandardError())).contains(QLatin1Char('%')), 20000);
        ::kill(pid_t(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(20000));
        err += QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 130);
        QVERIFY2(err.contains("Download canceled"), qPrintable(err));
        QVERIFY(!QString::fromUtf8(process.readAllStandardOutput()).contains("Turn off"));
    }
};

QTEST_GUILESS_MAIN(TestVantorctlFirmware)
#include "tst_vantorctl_firmware.moc"
