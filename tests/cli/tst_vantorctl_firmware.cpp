#include <csignal>

#include <QProcess>
#include <QtTest>

// Runs the real vantorctl firmware command over the simulated devices and the
// in-process simulated firmware service.
class TestVantorctlFirmware : public QObject {
    Q_OBJECT

    struct Run {
        int status;
        QString out;
        QString err;
    };

    static void prepare(QProcess &process, int imageSize)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VANTOR_SIM_FIRMWARE_IMAGE_SIZE"), QString::number(imageSize));
        process.setProcessEnvironment(environment);
    }

    static Run run(const QStringList &arguments, int imageSize = 8192)
    {
        QProcess process;
        prepare(process, imageSize);
        process.start(QStringLiteral(VANTORCTL_PATH), arguments);
        if (!process.waitForFinished(40000)) {
            process.kill();
            return {-1, {}, QStringLiteral("timed out")};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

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

    void interruptCancelsTheUpdate()
    {
        QProcess process;
        prepare(process, 256 * 1024);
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

    void usageAndFailures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no action") << QStringList{"--simulator", "firmware", "Vantor One"} << 2
                                   << "firmware takes check or update and one device name";
        QTest::newRow("unknown option") << QStringList{"--simulator", "firmware", "check", "Vantor One", "--bogus"} << 2
                                        << "Unknown option 'bogus'";
        QTest::newRow("unknown device") << QStringList{"--simulator", "firmware", "check", "Nope"} << 1 << "Device not found: Nope";
    }
    void usageAndFailures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run r = run(arguments);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestVantorctlFirmware)
#include "tst_vantorctl_firmware.moc"
