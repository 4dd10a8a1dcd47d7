/*
 * Drives the vantorctl binary as a child process to test its firmware check and update commands:
 * version output, the progress line, the battery gates, interrupts and the messages of failed
 * steps. Simple cases go through runVantorctl with an environment that also sets the simulated
 * image size. Cases that need a slow or misbehaving service build a ServiceRun instead. A
 * ServiceRun starts an in-process SimFirmwareService, passes its base URL (and, by default, its CA
 * file) on the command line, and polls the child while the test's event loop keeps the service
 * answering. The tests set the service's faults before calling start.
 */
#include <csignal>

#include <QProcess>
#include <QtTest>

#include "sim_firmware_service.h"
#include "vantorctl_process.h"
#include "test_suite.h"

using vantor::sim::SimFirmwareService;

namespace {

// vantorctl on the simulated devices against a service of this test, whose
// faults the test sets. The event loop runs while it does, so the service answers.
struct ServiceRun {
    std::unique_ptr<SimFirmwareService> service = std::make_unique<SimFirmwareService>();
    QProcess process;

    // Returns false if the service cannot listen or the child does not launch. With trustService
    // false, --firmware-ca is left out, so the binary meets the service's certificate without its
    // CA; failureNamesItsCause relies on this.
    bool start(const QString &action, bool trustService = true)
    {
        QString error;
        // The service must be up before the launch, since its URL and CA file go on the command
        // line.
        if (!service->start(&error))
            return false;
        process.setProcessEnvironment(vantorctlEnvironment());
        QStringList arguments{"--simulator", "firmware", action, "Vantor One", "--firmware-url", service->baseUrl()};
        if (trustService)
            arguments << "--firmware-ca" << service->caFile();
        process.start(QStringLiteral(VANTORCTL_PATH), arguments);
        // This only confirms the launch; finish waits for the end.
        return process.waitForStarted();
    }
    // Waits for the end, noting the process's peak resident memory (VmHWM, in kB) as it runs.
    bool finish(int limitMs = 60000)
    {
        // qWaitFor calls the lambda repeatedly while spinning the event loop, so the in-process
        // service keeps serving. It returns false if limitMs passes while the child still runs.
        return QTest::qWaitFor(
                [this] {
                    // This reads the Linux /proc status file of the child. It is read only while
                    // the child is Running, since the process id no longer names it afterwards.
                    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
                    if (process.state() == QProcess::Running && status.open(QIODevice::ReadOnly)) {
                        for (const QByteArray &line : status.readAll().split('\n')) {
                            // A line such as "VmHWM:   12345 kB" loses its tag through mid(6), and
                            // trimmed().split(' ') leaves "12345" as the first part. The maximum
                            // keeps the last value seen before the exit.
                            if (line.startsWith("VmHWM:"))
                                peakKb = std::max(peakKb, line.mid(6).trimmed().split(' ').value(0).toLongLong());
                        }
                    }
                    // A child that ends before the first poll leaves peakKb at 0.
                    return process.state() == QProcess::NotRunning;
                },
                limitMs);
    }
    qint64 peakKb = 0;
    // This returns only what stderr has buffered since the last read, so a second call yields only
    // newer text.
    QString err() { return QString::fromUtf8(process.readAllStandardError()); }
};

} // namespace

// Runs the real vantorctl firmware command over the simulated devices and the
// in-process simulated firmware service.
class TestVantorctlFirmware : public QObject {
    Q_OBJECT

    using Run = VantorctlRun;

    // The image size is in bytes. For example, 8192 makes the "8.0/8.0 KiB" that
    // updateInstallsTheNewVersionWithProgress expects.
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
        // The final progress line shows 100 %, the 8192 bytes as 8.0 of 8.0 KiB, any rate and no
        // time left.
        QVERIFY(r.err.contains(QRegularExpression("100%  8\\.0/8\\.0 KiB  [0-9.]+ KiB/s  0:00 left")));
    }

    // A nearly empty device is refused before anything reaches the firmware
    // service or the device.
    void lowBatteryRefusesBeforeSendingAnything()
    {
        QProcessEnvironment env = environment(8192);
        env.insert(QStringLiteral("VANTOR_SIM_BATTERY"), QStringLiteral("10"));
        // --verbose makes BLE writes and FirmwareUpdate log lines appear on stderr, so their
        // absence shows that nothing was sent before the refusal.
        const Run r = runVantorctl({"--simulator", "--verbose", "firmware", "update", "Vantor One"}, env);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Charge the device to at least 25 % before updating the firmware.\n"), qPrintable(r.err));
        QVERIFY2(!r.err.contains("[BLE] Writing") && !r.err.contains("[BLE] Raw write"), qPrintable(r.err));
        QVERIFY2(!r.err.contains("FirmwareUpdate:"), qPrintable(r.err));
        // Not even the version check ran.
        QVERIFY(!r.out.contains("Current version"));
    }

    void unknownBatteryNeedsConsent()
    {
        QProcessEnvironment env = environment(8192);
        env.insert(QStringLiteral("VANTOR_SIM_BATTERY"), QStringLiteral("unknown"));
        // A battery level the device cannot report is refused unless the flag is given, and the
        // refusal names that flag. The same environment with the flag then updates.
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
        // Even list fails with status 1 when the variable holds text that is neither a level nor
        // "unknown", and the message names the variable.
        const Run r = runVantorctl({"--simulator", "list"}, env);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("VANTOR_SIM_BATTERY"), qPrintable(r.err));
    }

    void interruptCancelsTheUpdate()
    {
        QProcess process;
        // A 256 KiB image makes the transfer last long enough to be interrupted partway.
        process.setProcessEnvironment(environment(256 * 1024));
        process.start(QStringLiteral(VANTORCTL_PATH), {"--simulator", "firmware", "update", "Vantor One"});
        QString err;
        // stderr is gathered until a '%' shows that the transfer has begun. The later read appends
        // the rest.
        QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromUtf8(process.readAllStandardError())).contains(QLatin1Char('%')), 20000);
        ::kill(pid_t(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(20000));
        err += QString::fromUtf8(process.readAllStandardError());
        // 130 is 128 plus SIGINT's number 2, the usual shell status for a process ended by Ctrl-C.
        QCOMPARE(process.exitCode(), 130);
        QVERIFY2(err.contains("Firmware update canceled."), qPrintable(err));
        // No power-cycle instruction means the update never completed.
        QVERIFY(!QString::fromUtf8(process.readAllStandardOutput()).contains("Turn off"));
    }

    void interruptEndsAWaitForASlowService()
    {
        ServiceRun run;
        run.service->faults().latency = std::chrono::seconds(300);
        QVERIFY(run.start(QStringLiteral("check")));
        // Waiting for the first request to arrive makes the signal land while a request is open.
        QTRY_VERIFY_WITH_TIMEOUT(!run.service->requests().isEmpty(), 30000);
        ::kill(pid_t(run.process.processId()), SIGINT);
        // Far below the service's 300 s: the open request is aborted, not waited out.
        QVERIFY(run.finish(20000));
        QCOMPARE(run.process.exitCode(), 130);
        // The whole of stderr is compared, so nothing else may be printed.
        QCOMPARE(run.err(), QStringLiteral("Firmware check canceled.\n"));
    }

    void secondInterruptEndsAtOnce()
    {
        ServiceRun run;
        run.service->faults().latency = std::chrono::seconds(300);
        QVERIFY(run.start(QStringLiteral("check")));
        QTRY_VERIFY_WITH_TIMEOUT(!run.service->requests().isEmpty(), 30000);
        ::kill(pid_t(run.process.processId()), SIGINT);
        ::kill(pid_t(run.process.processId()), SIGINT);
        QVERIFY(run.finish(20000));
        QCOMPARE(run.process.exitCode(), 130);
        const QString err = run.err();
        // Either message is accepted, so the test does not depend on which of the two signals the
        // binary acts on.
        QVERIFY2(err.contains(QLatin1String("interrupted")) || err.contains(QLatin1String("canceled")), qPrintable(err));
    }

    void failureNamesItsCause()
    {
        ServiceRun run;
        // The CA file is withheld, so the TLS handshake with the service fails.
        QVERIFY(run.start(QStringLiteral("check"), false));
        QVERIFY(run.finish());
        QCOMPARE(run.process.exitCode(), 1);
        const QString err = run.err();
        QVERIFY2(err.contains(QLatin1String("(error code 2014): Missing server challenge data.")), qPrintable(err));
        // The cause comes last, on a line of its own.
        QVERIFY2(err.endsWith(QLatin1String("\nCause: the server's certificate is not trusted\n")), qPrintable(err));
    }

    // Hostile answers end the step with a short message; the process neither
    // crashes nor grows past 200 MB.
    void hostileAnswersFailTheirStep_data()
    {
        // Each row names the endpoint whose answer is replaced, its body, the command that reaches
        // that endpoint, and text stderr must contain.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        // This builds 100000 opening and 100000 closing brackets under one key, about 200 kB of
        // valid but deep JSON.
        const QByteArray deep = "{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
        QTest::newRow("challenge nested 100000 deep")
                << "/serverChallenge" << deep << "check" << "(error code 2014): Missing server challenge data.";
        QTest::newRow("metadata nested 100000 deep")
                << "/authAndFirmwareMetadata"
                << "{\"vantor-device-auth-signature\":\"c2ln\",\"vantor-firmware-metadata\":" + deep + "}" << "check"
                << "(error code 1003): Authentication request: Firmware service response is nested too deeply.";
        QTest::newRow("64 MB firmware answer")
                << "/firmwareUpdate" << QByteArray(64 * 1024 * 1024, '7') << "update"
                << "(error code 1003): Firmware download failed: FirmwareUpdateException: Firmware service response is "
                   "larger than allowed.";
        // "tru" is invalid JSON. The expected text pins error code 1003, so the parser's byte
        // position must not show up as the code.
        QTest::newRow("parser position is no error code")
                << "/firmwareUpdate" << QByteArray("{\"vantor-encrypted-firmware\": tru}") << "update"
                << "(error code 1003): Firmware download failed: Firmware service response is not valid JSON.";
    }
    void hostileAnswersFailTheirStep()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, body);
        QFETCH(QString, action);
        QFETCH(QString, message);
        ServiceRun run;
        run.service->faults().bodyForEndpoint[endpoint] = body;
        // With no Content-Length header announcing the size, the 64 MB row must be caught while
        // the body is read.
        run.service->faults().omitContentLength = true;
        body.clear();
        QVERIFY(run.start(action));
        QVERIFY(run.finish());
        const QString err = run.err();
        QVERIFY2(err.contains(message), qPrintable(err.left(2000)));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 1);
        // Under 2000 characters means the hostile body is not echoed into the message.
        QVERIFY2(err.size() < 2000, qPrintable(err.left(2000)));
        // At least one memory sample must have been read, or the limit below would pass without
        // meaning anything.
        QVERIFY(run.peakKb > 0);
#ifndef __SANITIZE_ADDRESS__
        // AddressSanitizer's shadow memory and quarantine inflate the peak.
        QVERIFY2(run.peakKb < 200 * 1024, qPrintable(QString::number(run.peakKb)));
#endif
    }
};

VANTOR_TEST_GUILESS_MAIN(TestVantorctlFirmware)
#include "tst_vantorctl_firmware.moc"
