/*
 * Exercises the firmware update manager end to end against a simulated device, firmware endpoint
 * and update service, with each test built around a Rig of one device kind. Most tests connect,
 * run a check, then drive performFirmwareUpdate through runAsync and read the manager's alert,
 * progress and header state afterwards. Faults are switched on in the rig's device or service
 * fault tables between those calls, so that one named step fails, stays silent or answers badly.
 * The cancel tests start an update or check and cancel it from within the running event loop, then
 * confirm that the wait ends at once and that only the cancellation alert is left.
 */
#include <QSignalSpy>
#include <QtTest>

#include "errors.h"
#include "firmware_rig.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::sim;
using namespace vantor::test;

// Each slot with a _data twin runs once per row, and QFETCH reads that row's columns.
class FirmwareUpdateManagerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkAndUpdateEndToEnd_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("target");
        QTest::newRow("One") << Kind::One << "v1.5.0";
        QTest::newRow("Connect") << Kind::Connect << "v2.2.0";
    }
    void checkAndUpdateEndToEnd()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, target);
        Rig rig(kind);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        QCOMPARE(rig.manager->targetVersion(), std::optional(target));
        QVERIFY(rig.manager->updateAvailable());
        QVERIFY(!rig.manager->alertPending());

        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
        QVERIFY(rig.manager->alertPending());
        QVERIFY(!rig.manager->isError());
        QVERIFY(!rig.manager->isUpdating());
        QCOMPARE(rig.manager->progress(), 1.0);
        QCOMPARE(rig.device->firmwareVersion(), target.mid(1));
        // 3000 is the whole image, sent as chunks of 1024, 1024 and 952 bytes (see
        // streamingSizes).
        QCOMPARE(rig.firmware->bytesReceived(), qint64(3000));
        // The exact fourteen header names are checked in this order, so a header that is added,
        // dropped or reordered fails here.
        QCOMPARE(rig.manager->firmwareHeaders().keys(),
                 QStringList({"vantor-server-challenge-message", "vantor-server-challenge-server-salt",
                              "vantor-device-auth-server-salt", "vantor-encryption-server-salt",
                              "vantor-server-challenge-key-ciphertext", "vantor-server-challenge-timestamp",
                              "vantor-server-challenge-signature", "vantor-device-serial-number",
                              "vantor-server-challenge-device-salt", "vantor-server-challenge-device-signature",
                              "vantor-device-auth-device-salt", "vantor-device-auth-message",
                              "vantor-device-auth-signature", "vantor-encryption-device-salt"}));

        // Once the alert is dismissed and the device info reports the new version, a second check
        // must find nothing newer to install.
        rig.manager->dismissAlert();
        QVERIFY(!rig.manager->alertPending());
        rig.manager->updateDeviceInfo(rig.device->firmwareVersion(), rig.manager->deviceSerialNumber());
        QVERIFY(!rig.check());
    }

    void firmwareMessagesAreFramedPerDeviceKind()
    {
        Rig one(Kind::One);
        QVERIFY(one.connect());
        const QByteArray packet = one.manager->buildFirmwareMessageBytes(Json{{"I", {{"FS", 1}}}});
        // Designator 0x11, source 1, target 2, type 1, length 14, zero padding to 32 bytes.
        QCOMPARE(packet.left(16).toHex(), QByteArray("110001000000000200000000010e0000"));
        // The One body is 14 bytes, so 16 + 14 = 30 and two zero bytes pad the packet to 32.
        QCOMPARE(packet.mid(16), QByteArray("{\"I\":{\"FS\":1}}") + QByteArray(2, '\0'));
        Rig connect(Kind::Connect);
        QVERIFY(connect.connect());
        const QByteArray framed = connect.manager->buildFirmwareMessageBytes(Json{{"S", {{"SI", "a/b"}}}});
        // The Connect body is 18 bytes and is not padded, so the whole packet is 34 bytes.
        QCOMPARE(framed.left(16).toHex(), QByteArray("01000000000000000000000001120000"));
        QCOMPARE(framed.mid(16), QByteArray("{\"S\":{\"SI\":\"a/b\"}}"));
    }

    void streamingSizes_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("mtu");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("further");
        // One's sub-chunk sizes follow the MTU. Connect's stay at 127 and 159 at every MTU shown,
        // so they do not depend on it.
        QTest::newRow("One at 512") << Kind::One << 512 << 333 << 357;
        QTest::newRow("One at 247") << Kind::One << 247 << 135 << 159;
        QTest::newRow("One at 244 (fallback)") << Kind::One << 244 << 132 << 156;
        QTest::newRow("Connect at 512") << Kind::Connect << 512 << 127 << 159;
        QTest::newRow("Connect at 247") << Kind::Connect << 247 << 127 << 159;
        QTest::newRow("Connect at 244 (fallback)") << Kind::Connect << 244 << 127 << 159;
    }
    void streamingSizes()
    {
        QFETCH(Kind, kind);
        QFETCH(int, mtu);
        QFETCH(int, first);
        QFETCH(int, further);
        Rig rig(kind, fastTimings(), mtu);
        QVERIFY(rig.connect());
        QCOMPARE(rig.bluetooth->mtu(), mtu);
        QVERIFY(rig.check());
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);

        // Three chunks of 1024, 1024 and 952 bytes, each cut first / further / rest.
        QList<int> expected;
        // Worked example for One at 512 (first 333, further 357): the 1024-byte chunk gives 333,
        // then 691 left gives 357, then 334 left gives 334. The 952-byte chunk gives 333, 357,
        // 262.
        for (int chunk : {1024, 1024, 952}) {
            expected.append(std::min(chunk, first));
            for (int left = chunk - first; left > 0; left -= further)
                expected.append(std::min(left, further));
        }
        QCOMPARE(rig.firmware->dataMessageSizes(), expected);
        // Only One packets are held to the MTU minus the 3-byte ATT header. Connect sizes are not
        // tied to the MTU, as the rows above show.
        if (kind == Kind::One) {
            for (int size : rig.firmware->dataPacketSizes())
                QVERIFY(size <= mtu - 3);
        }
    }

    void subChunkSizeFromMtu_data()
    {
        QTest::addColumn<int>("mtu");
        QTest::addColumn<bool>("first");
        QTest::addColumn<int>("bytes");
        QTest::newRow("512 first") << 512 << true << 333;
        QTest::newRow("512 further") << 512 << false << 357;
        QTest::newRow("247 first") << 247 << true << 135;
        QTest::newRow("244 further") << 244 << false << 156;
        QTest::newRow("no room beside the tag") << 66 << true << 0;
        QTest::newRow("room for less than a group") << 69 << true << 0;
        QTest::newRow("one group") << 70 << true << 3;
        QTest::newRow("two groups") << 74 << true << 6;
        QTest::newRow("no room for further") << 37 << false << 0;
        QTest::newRow("smallest further") << 38 << false << 3;
        QTest::newRow("below the header") << 23 << false << 0;
    }
    void subChunkSizeFromMtu()
    {
        QFETCH(int, mtu);
        QFETCH(bool, first);
        QFETCH(int, bytes);
        QCOMPARE(CleanFirmwareUpdateManager::subChunkRawBytesForMtu(mtu, first, QString(24, QLatin1Char('t'))), bytes);
    }

    void checkFailures_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("alert");
        // The fault strings form a small language: "step=N" makes the device answer that step with
        // result N, "step:nonjson" makes it send non-JSON, and "step:silent" makes it send
        // nothing. Names without such a separator select service status codes or special setups.
        QTest::newRow("service 500 at the challenge") << Kind::One << "service500" << standard(2014, "Missing server challenge data");
        QTest::newRow("device refuses the challenge") << Kind::Connect << "S=3"
                                                      << standard(3, "Server challenge signing failed (RSLT=3)");
        QTest::newRow("auth challenge answer not JSON") << Kind::One << "A:nonjson"
                                                        << standard(1002, "Auth challenge response missing A field");
        QTest::newRow("service 401 at authentication")
                << Kind::Connect << "auth401"
                << standard(401, "Authentication request: FirmwareUpdateException: Authentication request failed (HTTP 401): "
                                 "{\"message\":\"Simulated service failure\"}");
        QTest::newRow("no error code from the quoted answer")
                << Kind::One << "auth403rslt"
                << standard(403, "Authentication request: FirmwareUpdateException: Authentication request failed (HTTP 403): "
                                 "{\"RSLT=7\":1}");
        QTest::newRow("device rejects the service signature") << Kind::One << "AS=11"
                                                              << standard(11, "Authentication signature failed (RSLT=11)");
        QTest::newRow("no firmware version") << Kind::One << "noversion" << standard(1002, "Missing firmware version");
        // This row only fails quickly because checkFailures lowers deviceAnswerLimit to 300 ms.
        QTest::newRow("device silent") << Kind::Connect << "S:silent" << standard(1001, "The device did not answer in time");
        // With no device connected, only the device info is filled in, so the check has a version
        // and serial but no link.
        QTest::newRow("no device connected") << Kind::One << "disconnected" << standard(3998, "Unknown error");
    }
    void checkFailures()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, fault);
        QFETCH(QString, alert);
        FirmwareUpdateTimings timings = fastTimings();
        timings.deviceAnswerLimit = 300ms;
        Rig rig(kind, timings);
        if (fault != QLatin1String("disconnected"))
            QVERIFY(rig.connect());
        else
            rig.manager->updateDeviceInfo(QStringLiteral("1.0.0"), 5);
        auto &device = rig.firmware->faults();
        if (fault == QLatin1String("service500"))
            rig.service->faults().statusForEndpoint[QStringLiteral("/serverChallenge")] = 500;
        if (fault == QLatin1String("auth401"))
            rig.service->faults().statusForEndpoint[QStringLiteral("/authAndFirmwareMetadata")] = 401;
        if (fault == QLatin1String("auth403rslt")) {
            rig.service->faults().statusForEndpoint[QStringLiteral("/authAndFirmwareMetadata")] = 403;
            rig.service->faults().statusBody = "{\"RSLT=7\":1}";
        }
        // Worked example: "S=3" yields the section "S" before the '=' and 3 after it, so
        // resultForStep["S"] = 3.
        if (fault.contains(QLatin1Char('=')))
            device.resultForStep[fault.section(QLatin1Char('='), 0, 0)] = fault.section(QLatin1Char('='), 1).toInt();
        if (fault.endsWith(QLatin1String(":nonjson")))
            device.nonJsonSteps.insert(fault.section(QLatin1Char(':'), 0, 0));
        if (fault.endsWith(QLatin1String(":silent")))
            device.silentSteps.insert(fault.section(QLatin1Char(':'), 0, 0));
        if (fault == QLatin1String("noversion"))
            rig.manager->updateDeviceInfo(QString(), 100200345);

        // failedCheck returns the alert text of the failed check. The error flag and the empty
        // header set show that nothing from the partial check is kept.
        QCOMPARE(rig.failedCheck(), alert);
        QVERIFY(rig.manager->alertPending());
        QVERIFY(rig.manager->isError());
        QVERIFY(rig.manager->firmwareHeaders().isEmpty());

        // A failed check leaves nothing to update with: refused at once, state untouched.
        QSignalSpy changes(rig.manager.get(), &FirmwareUpdateManager::changed);
        // Every failed check row must make a later update throw updateFailed with the same
        // message, whatever the original cause. No changed signal may fire, and the original alert
        // must stay.
        bool refused = false;
        try {
            runAsync(rig.manager->performFirmwareUpdate());
        } catch (const FirmwareUpdateError &e) {
            refused = e.kind() == FirmwareUpdateErrorKind::updateFailed && e.message() == QLatin1String("Missing server challenge data");
        }
        QVERIFY(refused);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rig.manager->alertMessage(), alert);

        // A lost link dismisses the alert (the app calls this on disconnect).
        rig.manager->dismissAlert();
        QVERIFY(!rig.manager->alertPending());
        // dismissAlert is the first state change since the spy started, so it emits changed
        // exactly once.
        QCOMPARE(changes.count(), 1);
    }

    void failureCauses_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("untrusted certificate") << "untrusted" << "the server's certificate is not trusted";
        QTest::newRow("no device connected") << "disconnected" << "the Bluetooth link was lost";
        QTest::newRow("service refusal has none") << "service500" << "";
        QTest::newRow("device refusal has none") << "S=3" << "";
    }
    void failureCauses()
    {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        Rig rig(Kind::One);
        if (fault != QLatin1String("disconnected"))
            QVERIFY(rig.connect());
        else
            rig.manager->updateDeviceInfo(QStringLiteral("1.0.0"), 5);
        if (fault == QLatin1String("untrusted")) {
            // Rebuilding the manager from the same settings but without the CA file makes the
            // service's certificate untrusted. The new manager starts with no device info, so it
            // is given a version and serial again.
            FirmwareServiceSettings settings = rig.manager->settings();
            settings.caCertificateFile.clear();
            rig.manager = std::make_unique<CleanFirmwareUpdateManager>(rig.bluetooth.get(), rig.repository.get(), settings,
                                                                       fastTimings());
            rig.manager->updateDeviceInfo(rig.device->firmwareVersion(), 100200345);
        }
        if (fault == QLatin1String("service500"))
            rig.service->faults().statusForEndpoint[QStringLiteral("/serverChallenge")] = 500;
        if (fault == QLatin1String("S=3"))
            rig.firmware->faults().resultForStep[QStringLiteral("S")] = 3;
        QVERIFY(!rig.failedCheck().isEmpty());
        // Only transport-level failures carry a cause. A refusal by the service or device leaves
        // failureCause empty.
        QCOMPARE(rig.manager->failureCause(), cause);
    }

    void noBluetoothManagerIsReportedAsSuch()
    {
        Rig rig(Kind::One);
        FirmwareServiceSettings settings = rig.manager->settings();
        // A manager built with a null Bluetooth manager must fail the check with
        // bluetoothNotAvailable rather than crash, and raise its own alert.
        CleanFirmwareUpdateManager orphan(nullptr, rig.repository.get(), settings, fastTimings());
        orphan.updateDeviceInfo(QStringLiteral("1.0.0"), 100200345);
        bool failed = false;
        try {
            runAsync(orphan.checkForFirmwareUpdate());
        } catch (const FirmwareUpdateError &e) {
            failed = e.kind() == FirmwareUpdateErrorKind::bluetoothNotAvailable;
        }
        QVERIFY(failed);
        QCOMPARE(orphan.alertMessage(), standard(2010, "Bluetooth not available"));
    }

    void updateFailures_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("alert");
        QTest::newRow("encryption setup refused") << Kind::One << "E=5" << standard(5, "Device encryption setup failed with code 5");
        QTest::newRow("encryption answer without E") << Kind::Connect << "E:nonjson"
                                                     << standard(1002, "Invalid encryption setup response");
        QTest::newRow("download refused")
                << Kind::One << "download403"
                << standard(403, "Firmware download failed: FirmwareUpdateException: Firmware download failed (HTTP 403): "
                                 "{\"message\":\"Simulated service failure\"}");
        QTest::newRow("payload of the wrong type")
                << Kind::Connect << "payloadNumber"
                << standard(1003, "Firmware download failed: FirmwareUpdateException: Unexpected firmware payload type");
        QTest::newRow("Init refused") << Kind::One << "I=7" << standard(7, "Init failed with RSLT=7");
        QTest::newRow("Init never answered")
                << Kind::Connect << "initSilent" << standard(1001, "The device did not answer the start of the firmware transfer in time");
        QTest::newRow("window refused") << Kind::Connect << "window" << standard(9, "Chunk #2 window 2 failed: RSLT=9");
        QTest::newRow("window never answered") << Kind::One << "windowSilent"
                                               << standard(1001, "The device did not acknowledge the firmware data in time");
        QTest::newRow("link lost mid-window") << Kind::Connect << "linkLoss" << standard(3998, "Unknown error");
        QTest::newRow("empty nonce") << Kind::One << "override:nonce" << standard(1001, "Missing nonce in firmware payload");
        QTest::newRow("no data array") << Kind::One << "override:data" << standard(1001, "Missing data array in firmware payload");
        QTest::newRow("chunk without tag") << Kind::Connect << "override:tag" << standard(1001, "Missing tag in firmware payload");
        QTest::newRow("chunk data not base64") << Kind::Connect << "override:base64" << standard(3998, "Unknown error");
    }
    void updateFailures()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, fault);
        QFETCH(QString, alert);
        FirmwareUpdateTimings timings = fastTimings();
        timings.deviceAnswerLimit = 200ms;
        timings.windowAnswerLimit = 200ms;
        Rig rig(kind, timings);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());

        auto &device = rig.firmware->faults();
        auto &service = rig.service->faults();
        if (fault.contains(QLatin1Char('=')))
            device.resultForStep[fault.section(QLatin1Char('='), 0, 0)] = fault.section(QLatin1Char('='), 1).toInt();
        if (fault.endsWith(QLatin1String(":nonjson")))
            device.nonJsonSteps.insert(fault.section(QLatin1Char(':'), 0, 0));
        if (fault == QLatin1String("download403"))
            service.statusForEndpoint[QStringLiteral("/firmwareUpdate")] = 403;
        if (fault == QLatin1String("payloadNumber"))
            service.payload = SimFirmwareServiceFaults::Payload::Number;
        if (fault == QLatin1String("initSilent"))
            device.unansweredInits = 3;
        if (fault == QLatin1String("window"))
            device.resultAtWindow = SimWindowPoint{2, 2};
        if (fault == QLatin1String("windowSilent"))
            device.silentAtWindow = SimWindowPoint{1, 2};
        if (fault == QLatin1String("linkLoss"))
            device.linkLossAtWindow = SimWindowPoint{1, 2};
        // Each override starts from a valid one-chunk payload and breaks one part. checkContent is
        // off so that the simulated device does not reject the made-up bytes itself.
        if (fault.startsWith(QLatin1String("override:"))) {
            device.checkContent = false;
            const Json good{{"tag", "t"}, {"chunk", "AAAA"}};
            Json payload{{"nonce", "bm9uY2U="}, {"filesize", 3}, {"data", Json::array({good})}};
            if (fault.endsWith(QLatin1String("nonce")))
                payload["nonce"] = "";
            if (fault.endsWith(QLatin1String("data")))
                payload["data"] = Json::array();
            if (fault.endsWith(QLatin1String("tag")))
                payload["data"].push_back(Json{{"chunk", "AAAA"}});
            if (fault.endsWith(QLatin1String("base64")))
                payload["data"].push_back(Json{{"tag", "t"}, {"chunk", "not base64!"}});
            service.encryptedFirmwareOverride = payload;
        }

        QElapsedTimer clock;
        clock.start();
        // Every row ends in a failure alert rather than a throw, and the manager is left not
        // updating with no headers.
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), alert);
        QVERIFY(rig.manager->isError());
        QVERIFY(rig.manager->alertPending());
        QVERIFY(!rig.manager->isUpdating());
        QVERIFY(rig.manager->firmwareHeaders().isEmpty());
        QVERIFY(clock.elapsed() < 3000);
        if (fault == QLatin1String("initSilent"))
            QCOMPARE(rig.firmware->initCount(), 3);
        if (fault == QLatin1String("window"))
            QCOMPARE(rig.firmware->chunksStarted(), 2);
        if (fault == QLatin1String("override:base64"))
            QCOMPARE(rig.firmwarePackets("I"), 0);
    }

    void deviceQuirksStillUpdate_data()
    {
        QTest::addColumn<QString>("quirk");
        QTest::newRow("Init answered on the third try") << "initRetry";
        QTest::newRow("log lines before every answer") << "logLines";
        QTest::newRow("Init answer not JSON") << "initNotJson";
        QTest::newRow("padding beyond the file size is clamped") << "padding";
        QTest::newRow("a window acknowledged twice") << "repeatedAcks";
    }
    void deviceQuirksStillUpdate()
    {
        QFETCH(QString, quirk);
        FirmwareUpdateTimings timings = fastTimings();
        timings.deviceAnswerLimit = 200ms;
        Rig rig(Kind::One, timings);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        if (quirk == QLatin1String("initRetry"))
            rig.firmware->faults().unansweredInits = 2;
        if (quirk == QLatin1String("logLines"))
            rig.firmware->faults().logLines = true;
        if (quirk == QLatin1String("initNotJson"))
            rig.firmware->faults().nonJsonSteps.insert(QStringLiteral("I"));
        if (quirk == QLatin1String("padding"))
            rig.service->faults().lastChunkPadding = 100;
        if (quirk == QLatin1String("repeatedAcks"))
            rig.firmware->faults().repeatAcksBeforeWindow = SimWindowPoint{1, 2};
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
        // Success means the device holds the whole image.
        QCOMPARE(rig.firmware->bytesReceived(), qint64(3000));
        QCOMPARE(rig.device->firmwareVersion(), QStringLiteral("1.5.0"));
        if (quirk == QLatin1String("initRetry"))
            QCOMPARE(rig.firmware->initCount(), 3);
    }

    void clampingAndSkippingByFileSize_data()
    {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("chunks");
        // Three 600-byte chunks. With filesize 1000 the first is sent whole, the second is cut to
        // 400 and the third is never started. With a filesize of 0 or none, all 1800 bytes go out.
        QTest::newRow("second chunk clamped, third skipped") << 1000 << 1000 << 2;
        QTest::newRow("size 0: no clamping") << 0 << 1800 << 3;
        QTest::newRow("size absent: no clamping") << -1 << 1800 << 3;
    }
    void clampingAndSkippingByFileSize()
    {
        QFETCH(int, fileSize);
        QFETCH(int, received);
        QFETCH(int, chunks);
        Rig rig(Kind::Connect);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        rig.firmware->faults().checkContent = false;
        const Json chunk{{"tag", "dGFn"}, {"chunk", QByteArray(600, 'x').toBase64().toStdString()}};
        Json payload{{"nonce", "bm9uY2U="}, {"data", Json::array({chunk, chunk, chunk})}};
        if (fileSize >= 0)
            payload["filesize"] = fileSize;
        rig.service->faults().encryptedFirmwareOverride = payload;
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
        QCOMPARE(rig.manager->progress(), 1.0);
        QCOMPARE(rig.firmware->expectedFileSize(), qint64(std::max(fileSize, 0)));
        QCOMPARE(rig.firmware->bytesReceived(), qint64(received));
        QCOMPARE(rig.firmware->chunksStarted(), chunks);
    }

    void progressPerChunkAndCancelBetweenChunks()
    {
        Rig rig(Kind::Connect);
        // 8 chunks of 512 bytes make progress advance in steps of 0.125.
        rig.service->config().imageSize = 8 * 512;
        rig.service->config().chunkSize = 512;
        QVERIFY(rig.connect());
        QVERIFY(rig.check());

        QList<double> seen;
        QObject::connect(rig.manager.get(), &FirmwareUpdateManager::changed, rig.manager.get(), [&] {
            seen.append(rig.manager->progress());
            // The cancel happens once 3 of the 8 chunks are done (0.375), so 0.5 must never be
            // seen and only 3 chunks started. The cancelRequested guard stops the changed signals
            // emitted by the cancel itself from cancelling again.
            if (rig.manager->isUpdating() && rig.manager->progress() >= 0.375 && !rig.manager->cancelRequested()) {
                rig.manager->cancelFirmwareUpdate();
                // The shown state resets at once.
                QVERIFY(!rig.manager->isUpdating());
                QCOMPARE(rig.manager->progress(), 0.0);
                QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::canceledMessage);
                QVERIFY(!rig.manager->isError());
            }
        });
        runAsync(rig.manager->performFirmwareUpdate());
        QVERIFY(seen.contains(0.125));
        QVERIFY(seen.contains(0.375));
        QVERIFY(!seen.contains(0.5));
        QCOMPARE(rig.firmware->chunksStarted(), 3);
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::canceledMessage);
        QVERIFY(rig.manager->alertPending());
        QVERIFY(!rig.manager->isError());
        QVERIFY(!rig.manager->isUpdating());
        QVERIFY(rig.manager->firmwareHeaders().isEmpty());
        // The device keeps its old version because the transfer never finished.
        QCOMPARE(rig.device->firmwareVersion(), QStringLiteral("2.1.0"));
    }

    void cancelEndsTheWaitForAWindowAtOnce()
    {
        // A device that never answers the first window, and a limit far longer
        // than runAsync waits: the cancel itself must end the wait.
        FirmwareUpdateTimings timings = fastTimings();
        timings.windowAnswerLimit = 300s;
        Rig rig(Kind::Connect, timings);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        rig.firmware->faults().silentAtWindow = SimWindowPoint{1, 1};
        auto update = rig.manager->performFirmwareUpdate();
        // Cancel only after at least one data packet is out, so the wait for the first window's
        // answer is already in progress.
        QTRY_VERIFY_WITH_TIMEOUT(rig.firmwarePackets("D") >= 1, 5000);
        rig.manager->cancelFirmwareUpdate();
        QVERIFY(!rig.manager->isUpdating());
        runAsync(std::move(update));
        // A cancel that ended the wait promptly leaves no more than a handful of data packets. No
        // raw response may be left pending on the transport for a later exchange.
        QVERIFY(rig.firmwarePackets("D") <= 5);
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::canceledMessage);
        QVERIFY(!rig.manager->isError());
        QVERIFY(!rig.manager->isUpdating());
        QVERIFY(!rig.bluetooth->transport().hasPendingRawResponse());
    }

    void cancelShowsOneAlert()
    {
        Rig rig(Kind::Connect);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        // The 200 ms reply latency keeps the transfer running long enough for the cancel and the
        // dismiss to land before it ends.
        rig.device->faults().replyLatency = 200ms;
        auto update = rig.manager->performFirmwareUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(rig.firmwarePackets("D") >= 1, 5000);
        rig.manager->cancelFirmwareUpdate();
        QVERIFY(rig.manager->alertPending());
        // The user closes the alert before the transfer has stopped.
        rig.manager->dismissAlert();
        runAsync(std::move(update));
        // When the transfer finally stops after the dismiss, it must not raise the cancellation
        // alert again.
        QVERIFY(!rig.manager->alertPending());
        QVERIFY(!rig.manager->isUpdating());
        QVERIFY(!rig.manager->isError());
    }

    void cancelEndsTheWaitForASlowServiceAtOnce_data()
    {
        QTest::addColumn<bool>("duringUpdate");
        QTest::newRow("check") << false;
        QTest::newRow("download") << true;
    }
    void cancelEndsTheWaitForASlowServiceAtOnce()
    {
        QFETCH(bool, duringUpdate);
        Rig rig(Kind::One);
        QVERIFY(rig.connect());
        if (duringUpdate)
            QVERIFY(rig.check());
        rig.service->clearRequests();
        // The service's idle limit is 300 s; runAsync gives up long before.
        rig.service->faults().latency = 300s;
        bool cancelled = false;
        // The zero-delay timer fires inside runAsync's event loop, once the call has started. It
        // waits until the service has received a request, then cancels while that request hangs.
        QTimer::singleShot(0, rig.manager.get(), [&rig] {
            QTRY_VERIFY_WITH_TIMEOUT(!rig.service->requests().isEmpty(), 10000);
            rig.manager->cancelFirmwareUpdate();
        });
        try {
            if (duringUpdate)
                runAsync(rig.manager->performFirmwareUpdate());
            else
                runAsync(rig.manager->checkForFirmwareUpdate());
            // A cancelled update returns normally, while a cancelled check must throw cancelled. A
            // check that returns without throwing therefore fails this test.
            cancelled = duringUpdate;
        } catch (const FirmwareUpdateError &e) {
            cancelled = e.kind() == FirmwareUpdateErrorKind::cancelled;
        }
        QVERIFY(cancelled);
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::canceledMessage);
        QVERIFY(!rig.manager->isError());
        QVERIFY(!rig.manager->isUpdating());
    }

    void cancelDuringTheCheckStopsBeforeTheNextDeviceMessage()
    {
        FirmwareUpdateTimings timings = fastTimings();
        // The 300 ms device pause leaves a window between the first service request and the first
        // device message, and the cancel lands in it.
        timings.devicePause = 300ms;
        Rig rig(Kind::One, timings);
        QVERIFY(rig.connect());
        auto check = rig.manager->checkForFirmwareUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.service->requests().isEmpty(), 5000);
        rig.manager->cancelFirmwareUpdate();
        bool cancelled = false;
        try {
            runAsync(std::move(check));
        } catch (const FirmwareUpdateError &e) {
            cancelled = e.kind() == FirmwareUpdateErrorKind::cancelled;
        }
        QVERIFY(cancelled);
        QCOMPARE(rig.firmwarePackets("S"), 0);
        // No error alert over the cancellation one.
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::canceledMessage);
        QVERIFY(!rig.manager->isError());
    }

    void cancelBeforeAnInitRetry()
    {
        FirmwareUpdateTimings timings = fastTimings();
        timings.deviceAnswerLimit = 150ms;
        timings.initRetryPause = 300ms;
        Rig rig(Kind::One, timings);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        rig.firmware->faults().unansweredInits = 3;
        auto update = rig.manager->performFirmwareUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(rig.firmware->initCount() == 1, 5000);
        // With a 150 ms answer limit and a 300 ms retry pause, 200 ms after the first Init falls
        // inside the pause. The cancel must stop the second Init from being sent.
        QTest::qWait(200); // the first attempt times out; the retry pause runs
        rig.manager->cancelFirmwareUpdate();
        runAsync(std::move(update));
        QCOMPARE(rig.firmware->initCount(), 1);
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::canceledMessage);
    }

    void challengeLifetime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("alert");
        QTest::newRow("240 s still passes") << 240 << FirmwareUpdateManager::successMessage;
        QTest::newRow("241 s is too late") << 241 << standard(1001, "Server challenge TTL expired");
    }
    void challengeLifetime()
    {
        QFETCH(int, seconds);
        QFETCH(QString, alert);
        Rig rig(Kind::One);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        // Advancing the rig's clock ages the challenge from the check. 240 s is the last passing
        // age, and past it the update stops before any encryption message.
        rig.now = rig.now.addSecs(seconds);
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), alert);
        if (seconds > 240)
            QCOMPARE(rig.firmwarePackets("E"), 0);
    }

    void noSecretInAnyLogLine()
    {
        QStringList lines;
        // Both installFilter and qInstallMessageHandler take plain function pointers, so the
        // lambdas cannot capture anything. The line list and the previous filter are reached
        // through function-level statics instead.
        static QStringList *sink = nullptr;
        sink = &lines;
        // (QT_LOGGING_RULES outranks setFilterRules, so switch the categories on directly.)
        static QLoggingCategory::CategoryFilter defaultFilter = nullptr;
        defaultFilter = QLoggingCategory::installFilter([](QLoggingCategory *category) {
            if (defaultFilter) // null while installFilter applies this one the first time
                defaultFilter(category);
            if (QByteArray(category->categoryName()).startsWith("vantor."))
                category->setEnabled(QtDebugMsg, true);
        });
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            sink->append(text);
        });
        Rig rig(Kind::One);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        runAsync(rig.manager->performFirmwareUpdate());
        const FirmwareHeaders headers = rig.manager->firmwareHeaders();
        const QString nonce = rig.manager->downloadResponse()->nonce();
        // The handler and filter are restored before any QVERIFY can return early. Otherwise the
        // static sink would keep pointing at the destroyed local list.
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(defaultFilter);

        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
        // More than 20 lines and the completion message show that debug logging was really
        // captured, so the checks below are not passing on an empty log.
        QVERIFY(lines.size() > 20);
        QVERIFY(lines.join('\n').contains(QLatin1String("FirmwareUpdate: Streaming complete")));
        for (const auto &[key, value] : headers.entries()) {
            // The serial number header is exempt. Every other header value and the download nonce
            // must appear in no captured line.
            if (key == QLatin1String("vantor-device-serial-number"))
                continue;
            for (const QString &line : lines)
                QVERIFY2(!line.contains(value), qPrintable(key + QStringLiteral(" leaked: ") + line));
        }
        for (const QString &line : lines)
            QVERIFY2(!line.contains(nonce), qPrintable(line));
    }
};

VANTOR_TEST_GUILESS_MAIN(FirmwareUpdateManagerTest)
#include "tst_firmware_update_manager.moc"
