/*
 * Tests how AppState saves, resets and connects against simulated One and Connect devices, judging
 * results by the requests each simulated device logged and by what it stores afterwards. The
 * helpers reduce each logged request to its shape: the top-level groups and their inner keys,
 * without values. Requests that only ask with "?" are dropped, so tests compare the order of
 * written groups and not the reads that may follow a failed write. The Linked fixture refreshes
 * the device list, connects by name and clears the device log, so each test sees only the requests
 * it causes. Faults injected into the simulated device or its settings make chosen writes fail,
 * and the tests then check what reached the device and what the model shows.
 */
#include <algorithm>
#include <functional>

#include <QTemporaryDir>
#include <QTest>

#include "model_edits.h"
#include "app_state_fixture.h"
#include "async_test.h"
#include "backup_store.h"
#include "device_store.h"
#include "errors.h"
#include "settings_profile.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;
using namespace std::chrono_literals;

namespace {

// "K:a,b" for {"K":{"a":..,"b":..}}; the shape of a request, not its values.
QString shape(const Json &request)
{
    // Each top-level key becomes one part; an object value adds ":" and its inner keys joined by
    // commas, and any other value adds nothing. So {"DC":{"T0":{...}}} gives "DC:T0", and two
    // groups give two parts joined by a space.
    QStringList parts;
    for (auto it = request.begin(); it != request.end(); ++it) {
        QString part = QString::fromStdString(it.key());
        if (it.value().is_object()) {
            QStringList inner;
            for (auto in = it.value().begin(); in != it.value().end(); ++in)
                inner.append(QString::fromStdString(in.key()));
            part += QLatin1Char(':') + inner.join(QLatin1Char(','));
        }
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

// Whether a request only reads (every group or item asked with "?").
bool isRead(const Json &request)
{
    // Returns false at the first value other than "?", whether it is a top-level value or an item
    // inside a group. An item whose value is itself an object never equals "?", so it counts as a
    // write. An empty request counts as a read.
    for (const auto &[group, value] : request.items()) {
        if (value.is_object()) {
            for (const auto &[item, inner] : value.items()) {
                if (inner != "?")
                    return false;
            }
        } else if (value != "?") {
            return false;
        }
    }
    return true;
}

// The shapes of the writes the device received (a failed write is followed by reads).
QStringList shapes(sim::SimulatedDevice *device)
{
    QStringList result;
    // Reads are skipped so that the re-reads after a failed write do not appear in the lists the
    // tests compare.
    for (const Json &request : device->receivedRequests()) {
        if (!isRead(request))
            result.append(shape(request));
    }
    return result;
}

// Only the kind is set and the other fields keep their defaults. Installed per group with
// setFault, it makes a write to that group fail, and tests use it to end a chain at a chosen
// group.
sim::SimSettingsFault nonJson()
{
    sim::SimSettingsFault fault;
    fault.kind = sim::SimSettingsFault::Kind::nonJson;
    return fault;
}

// Reads count as well as writes, since only the top-level key is checked. The connect test uses
// the "PR" group to tell whether the settings of the name's kind were loaded.
bool anyRequestNames(sim::SimulatedDevice *device, const char *group)
{
    for (const Json &request : device->receivedRequests()) {
        if (request.contains(group))
            return true;
    }
    return false;
}

// Connected to the named demo device with its settings loaded; the device's log cleared.
struct Linked : test::AppStateFixture {
    // Set only after connecting, to the simulated device whose name was given; it stays null until
    // then.
    sim::SimulatedDevice *linked;
    explicit Linked(const QString &name) : linked(nullptr)
    {
        // The device list is refreshed before connecting by name, which is the order every test in
        // this file uses.
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(name));
        linked = device(name);
        // Drops the requests the connect made, so receivedRequests and shapes hold only what the
        // test itself causes.
        linked->clearLog();
    }
};

} // namespace

// Each slot builds its own fixture, so no device state or log is shared between tests.
class TestAppStateSaves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectLoadsByNameNotByPnpId_data();
    void connectLoadsByNameNotByPnpId();
    void linkFailureLoadsNothingAndSaysWhy();
    void savesWithoutLinkSendNothing();
    void oneResetWritesInOrderAndStopsAtFirstFailure();
    void oneResetChangesTheModelFirst();
    void failedResetLeavesTheModelAsTheDeviceHoldsIt_data();
    void failedResetLeavesTheModelAsTheDeviceHoldsIt();
    void connectDeviceResetOrder();
    void connectDeviceResetStopsAtFirstFailure();
    void outputDeviceSaveOnlyForBluetoothKeys();
    void deadzonesOfBt1GoToAllOutputs();
    void resetActionsOfBt2EndsWithItsDefaultKeys();
    void resetActionsOfSystem();
    void resetTracerRejectsABadIndex();
    void resetTracer();
    void deviceErrorsPassThrough();
    void unreadableReplyReadsTheDeviceAgain();
};

void TestAppStateSaves::connectLoadsByNameNotByPnpId_data()
{
    // The kind is stored as an int and converted back to the simulated device's Kind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loadsConnect");
    // Each row pairs a name with a product ID that points to the other kind. The expected model
    // follows the name, here even with "CONNECT" written in capitals.
    QTest::newRow("connect in capitals, One PnP ID") << int(sim::SimulatedDevice::Kind::Connect) << "My CONNECT hub" << true;
    QTest::newRow("other name, Connect PnP ID") << int(sim::SimulatedDevice::Kind::One) << "Vantor Uno" << false;
}

void TestAppStateSaves::connectLoadsByNameNotByPnpId()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(bool, loadsConnect);
    // Builds its own central with a single device rather than the fixture's demo devices, so the
    // name and product ID can be set to disagree; installSimulatedSettings gives it settings to
    // answer with.
    auto *central = new sim::SimulatedCentral;
    auto *device = central->addDevice(new sim::SimulatedDevice(sim::SimulatedDevice::Kind(kind), name, "F1:00:00:00:00:09"));
    sim::installSimulatedSettings(device);
    // The PnP ID says the other kind.
    device->setProductId(loadsConnect ? 0xF121 : 0xF122);
    test::AppStateFixture f(central);
    test::runAsync(f.state->refreshDevices());
    test::runAsync(f.state->connectToDevice(name));

    // A "PR" request appears only when the connect settings were loaded.
    QCOMPARE(anyRequestNames(device, "PR"), loadsConnect);
    // A serial of 0 means the model received no device information, so the model of the name's
    // kind must be non-zero and the other must stay 0.
    const qint64 serial = loadsConnect ? f.state->connectModel()->serialNumber() : f.state->oneModel()->serialNumber();
    QVERIFY2(serial != 0, "device information applied to the model of the name's kind");
    const qint64 other = loadsConnect ? f.state->oneModel()->serialNumber() : f.state->connectModel()->serialNumber();
    QCOMPARE(other, 0);
    if (loadsConnect)
        QCOMPARE(f.state->connectModel()->deviceNameText(), name);
    else
        QCOMPARE(f.state->oneModel()->deviceNameText(), name);
}

// A refused connection must leave the app disconnected, report the reason, put no record in the
// model and send no request at all.
void TestAppStateSaves::linkFailureLoadsNothingAndSaysWhy()
{
    test::AppStateFixture f;
    test::runAsync(f.state->refreshDevices());
    // The fault is set after the refresh, so the device is listed but refuses the link.
    f.device("Vantor One")->faults().refuseConnect = true;
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor One")));
    QVERIFY(!f.state->isConnected());
    QCOMPARE(f.state->connectFailureReason(), QStringLiteral("Connection refused"));
    // No placeholder record as if the device were there.
    QCOMPARE(f.state->oneModel()->serialNumber(), 0);
    QVERIFY(f.device("Vantor One")->receivedRequests().isEmpty());

    // An attempt on a device that is not there clears it too.
    bool notFound = false;
    // An unknown name throws StateError instead of returning, and it still clears the earlier
    // failure reason.
    try {
        test::runAsync(f.state->connectToDevice(QStringLiteral("Unknown Device")));
    } catch (const StateError &) {
        notFound = true;
    }
    QVERIFY(notFound);
    QVERIFY(f.state->connectFailureReason().isEmpty());

    // The next attempt tries again and clears the reason.
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor One")));
    QCOMPARE(f.state->connectFailureReason(), QStringLiteral("Connection refused"));
    f.device("Vantor One")->faults().refuseConnect = false;
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor One")));
    QVERIFY(f.state->isConnected());
    QVERIFY(f.state->connectFailureReason().isEmpty());
    QVERIFY(f.state->oneModel()->serialNumber() != 0);
}

void TestAppStateSaves::savesWithoutLinkSendNothing()
{
    // The list is refreshed but nothing is connected, so every call below must return false
    // without writing.
    test::AppStateFixture f;
    test::runAsync(f.state->refreshDevices());
    using Save = std::function<QCoro::Task<bool>(AppState &)>;
    // std::function lets lambdas of different types share one list; the name in each pair labels a
    // failing QVERIFY2.
    const QList<std::pair<const char *, Save>> calls{
        {"saveVantorOneGesture", [](AppState &s) { return s.saveVantorOneGesture(); }},
        {"saveVantorOneGestureAdvanced", [](AppState &s) { return s.saveVantorOneGestureAdvanced(); }},
        {"saveVantorOneBtActions", [](AppState &s) { return s.saveVantorOneBtActions(0); }},
        {"saveVantorOneBtAdvanced", [](AppState &s) { return s.saveVantorOneBtAdvanced(1); }},
        {"saveVantorOneJackActions", [](AppState &s) { return s.saveVantorOneJackActions(); }},
        {"saveVantorOneJackDurations", [](AppState &s) { return s.saveVantorOneJackDurations(); }},
        {"resetVantorOneDeviceSettings", [](AppState &s) { return s.resetVantorOneDeviceSettings(); }},
        {"saveVantorConnectHubSettings", [](AppState &s) { return s.saveVantorConnectHubSettings(); }},
        {"saveVantorConnectTracerMetadata", [](AppState &s) { return s.saveVantorConnectTracerMetadata(0); }},
        {"saveVantorConnectTracerGesture", [](AppState &s) { return s.saveVantorConnectTracerGesture(0); }},
        {"saveVantorConnectTracerProportional", [](AppState &s) { return s.saveVantorConnectTracerProportional(0); }},
        {"saveVantorConnectOutputDevice", [](AppState &s) { return s.saveVantorConnectOutputDevice("bt1"); }},
        {"saveVantorConnectOutputAdvanced", [](AppState &s) { return s.saveVantorConnectOutputAdvanced("bt1"); }},
        {"saveVantorConnectOutputMappings", [](AppState &s) { return s.saveVantorConnectOutputMappings("bt1"); }},
        {"saveVantorConnectDeadzones", [](AppState &s) { return s.saveVantorConnectDeadzones(); }},
        {"resetVantorConnectActions", [](AppState &s) { return s.resetVantorConnectActions("bt1"); }},
        {"resetVantorConnectTracer", [](AppState &s) { return s.resetVantorConnectTracer(0); }},
        {"resetVantorConnectDeviceSettings", [](AppState &s) { return s.resetVantorConnectDeviceSettings(); }}};
    // A copy of the first tracer, taken so the test can show that a reset attempted without a link
    // leaves the model unchanged.
    const TracerConfig tracerBefore = f.state->connectModel()->tracers().first();
    for (const auto &[operation, save] : calls)
        QVERIFY2(!test::runAsync(save(*f.state)), operation);
    QVERIFY(f.device("Vantor One")->writtenPackets().isEmpty());
    QVERIFY(f.device("Vantor Connect")->writtenPackets().isEmpty());
    QCOMPARE(f.state->connectModel()->tracers().first(), tracerBefore);
    // Loads do nothing either; info loads give the placeholder.
    test::runAsync(f.state->loadVantorConnectSettings());
    test::runAsync(f.state->loadVantorConnectInfo());
    // Only the info load changes the model here; the settings load leaves it as it was.
    QCOMPARE(f.state->connectModel()->serialNumber(), 100100000);
    QVERIFY(f.device("Vantor Connect")->writtenPackets().isEmpty());
}

void TestAppStateSaves::oneResetWritesInOrderAndStopsAtFirstFailure()
{
    // Records the shapes of the single saves first and then requires the reset to send exactly
    // those shapes in the same order: gesture, advanced gesture, the actions of BT slots 0 to 2,
    // then jack actions, which is six writes.
    Linked f(QStringLiteral("Vantor One"));
    // The order the single saves give, one after the other.
    QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
    QVERIFY(test::runAsync(f.state->saveVantorOneGestureAdvanced()));
    for (int i = 0; i < 3; ++i)
        QVERIFY(test::runAsync(f.state->saveVantorOneBtActions(i)));
    QVERIFY(test::runAsync(f.state->saveVantorOneJackActions()));
    const QStringList expected = shapes(f.linked);
    QCOMPARE(expected.size(), 6);
    f.linked->clearLog();

    QVERIFY(test::runAsync(f.state->resetVantorOneDeviceSettings()));
    QCOMPARE(shapes(f.linked), expected);

    // An output write without a reply object ends the chain there.
    f.linked->clearLog();
    // The first write touching "OD" is the third in the chain, the first BT actions save. It is
    // received but fails, so the log holds the first three shapes and nothing after them.
    sim::simulatedSettings(f.linked)->setFault("OD", nonJson());
    QVERIFY(!test::runAsync(f.state->resetVantorOneDeviceSettings()));
    QCOMPARE(shapes(f.linked), expected.mid(0, 3));
}

void TestAppStateSaves::oneResetChangesTheModelFirst()
{
    Linked f(QStringLiteral("Vantor One"));
    // 900 is saved first, so the device holds a value that differs from the default.
    f.state->oneModel()->setGestureSpeed(900);
    QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
    f.linked->clearLog();
    // The screens show the defaults while they are written...
    double shownWhileWriting = 0;
    // Records only the first value the model shows after the reset starts. The 0 sentinel works
    // because no gesture speed compared here is 0.
    const auto watching = QObject::connect(f.state->oneModel(), &VantorOneModel::changed, [&] {
        if (shownWhileWriting == 0)
            shownWhileWriting = f.state->oneModel()->gestureSpeed();
    });
    // The gesture write to "DC" is the first in the reset, so this fault makes the chain fail at
    // once: the model first shows the default of 250 and then returns to the 900 the device still
    // holds.
    sim::simulatedSettings(f.linked)->setFault("DC", nonJson());
    QVERIFY(!test::runAsync(f.state->resetVantorOneDeviceSettings()));
    QObject::disconnect(watching);
    QCOMPARE(shownWhileWriting, 250.0);
    // ...and what the device holds once the first write failed.
    QCOMPARE(f.state->oneModel()->gestureSpeed(), 900.0);
    // Only the failing "DC" write reached the device.
    QCOMPARE(shapes(f.linked).size(), 1);
}

void TestAppStateSaves::failedResetLeavesTheModelAsTheDeviceHoldsIt_data()
{
    QTest::addColumn<QString>("reset");
    QTest::addColumn<QString>("failure");
    // Every reset is crossed with every failure, giving 25 rows named "reset, failure".
    const QStringList resets{"one device",       "connect tracer",  "connect actions bt2",
                             "connect actions system", "connect device"};
    const QStringList failures{"refused", "refused later", "timed out", "reply lost", "link lost"};
    for (const QString &reset : resets) {
        for (const QString &failure : failures)
            QTest::newRow(qPrintable(reset + ", " + failure)) << reset << failure;
    }
}

void TestAppStateSaves::failedResetLeavesTheModelAsTheDeviceHoldsIt()
{
    QFETCH(QString, reset);
    QFETCH(QString, failure);
    // The Connect device is used for each reset name that starts with "connect", and the One for
    // "one device".
    const bool connect = reset.startsWith("connect");
    const QString name = connect ? QStringLiteral("Vantor Connect") : QStringLiteral("Vantor One");
    Linked f(name);
    // A backup store in a temporary directory lets the reset take its backup, and the test later
    // checks that the write was not reported as not backed up.
    QTemporaryDir backups;
    f.state->setBackupStore(BackupStore(backups.path()));
    // The device holds settings other than the factory's.
    if (connect) {
        TracerConfig tracerB = f.state->connectModel()->tracers().at(1);
        tracerB.mode = TracerMode::proportionalAndGesture;
        f.state->connectModel()->setTracer(1, tracerB);
        QVERIFY(test::runAsync(f.state->saveVantorConnectTracerMetadata(1)));
        f.state->connectModel()->setMouseSensitivity(13);
        QVERIFY(test::runAsync(f.state->saveVantorConnectOutputAdvanced(QStringLiteral("bt1"))));
        test::editOutput(*f.state->connectModel(), "bt1", [](OutputDeviceConfig &o) { o.deadzones.xAxis = 0.6; });
        QVERIFY(test::runAsync(f.state->saveVantorConnectDeadzones()));
    } else {
        f.state->oneModel()->setGestureSpeed(900);
        QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
        f.state->oneModel()->setJackShortSwitchDuration(300);
        QVERIFY(test::runAsync(f.state->saveVantorOneJackActions()));
    }
    // What the device stored before the reset; when the link is lost, each model field must match
    // either this or the device's current value.
    const Json before = test::storedProfile(f.linked);

    using RequestFault = sim::SimFaults::RequestFault;
    sim::SimFaults &faults = f.linked->faults();
    // The system output's reset sends few requests: its faults strike the first.
    const int later = reset.endsWith("system") ? 0 : 1;
    if (failure == "refused") {
        faults.requestFault = RequestFault::refused;
    } else if (failure == "refused later") {
        faults.requestFault = RequestFault::refused;
        faults.requestsBeforeFault = 2 * later;
    } else if (failure == "timed out") {
        faults.requestFault = RequestFault::noReply;
        faults.requestsBeforeFault = later;
        // maxRetries + 1 covers the first send and every retry, so no re-send gets a reply and the
        // transport gives up on that request.
        faults.requestFaultTimes = test::fastTransportConfig().maxRetries + 1;
    } else if (failure == "reply lost") {
        // Carried out, every re-send too, and never answered.
        faults.requestFault = RequestFault::replyLost;
        faults.requestsBeforeFault = later;
        faults.requestFaultTimes = test::fastTransportConfig().maxRetries + 1;
    } else {
        faults.linkLossAfterWrites = 2 * later;
    }

    // Some failures, such as a lost link or a time-out, throw instead of returning false; both
    // outcomes count as a failed reset.
    bool ok = true;
    try {
        if (reset == "one device")
            ok = test::runAsync(f.state->resetVantorOneDeviceSettings());
        else if (reset == "connect tracer")
            ok = test::runAsync(f.state->resetVantorConnectTracer(1));
        else if (reset == "connect actions bt2")
            ok = test::runAsync(f.state->resetVantorConnectActions(QStringLiteral("bt2")));
        else if (reset == "connect actions system")
            ok = test::runAsync(f.state->resetVantorConnectActions(QStringLiteral("system")));
        else
            ok = test::runAsync(f.state->resetVantorConnectDeviceSettings());
    } catch (const std::exception &) {
        ok = false;
    }
    QVERIFY(!ok);
    // The result must show that writing started and that at least one group stayed unwritten.
    const DeviceWriteResult &result = f.state->lastWriteResult();
    QVERIFY(result.started);
    QVERIFY(!result.write.notWritten.isEmpty());
    QVERIFY(!f.state->lastWriteNotBackedUp());

    // Cleared so that the reads and the reconnect below run without faults.
    faults = sim::SimFaults{};
    // After a lost link the model cannot be re-read. A field is reported as stale only if it
    // differs both from what the device holds now and from what it held before, so every field
    // must match one of those two values.
    if (!f.state->isConnected()) {
        // Until the link is back the model keeps what the device last
        // confirmed: field by field what it held before, or what it took of
        // the reset; connecting again reads what it holds now.
        const Json shown = connect ? settingsProfile(*f.state->connectModel()) : settingsProfile(*f.state->oneModel());
        const QStringList sinceBefore = test::heldDifferences(f.linked, before, shown);
        QStringList stale;
        for (const QString &line : test::heldDifferences(f.linked, test::storedProfile(f.linked), shown)) {
            // heldDifferences lines begin with the field path followed by ": ", so the path is the
            // text before that separator.
            const QString path = line.section(QStringLiteral(": "), 0, 0);
            if (std::any_of(sinceBefore.cbegin(), sinceBefore.cend(), [&path](const QString &l) { return l.startsWith(path + ": "); }))
                stale << line;
        }
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join('\n')));
        // Brings the device back and reconnects, so the check below compares the model with a
        // fresh read.
        QVERIFY(f.bringBack(name));
        test::runAsync(f.state->connectToDevice(name));
    }
    // Whether or not the link dropped, the model must now match exactly what the device stores.
    const Json model = connect ? settingsProfile(*f.state->connectModel()) : settingsProfile(*f.state->oneModel());
    const QStringList differences = test::heldDifferences(f.linked, test::storedProfile(f.linked), model);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    // A refused first write lands nothing, so Tracer B keeps the mode saved earlier and the result
    // lists no written group.
    if (failure == "refused" && reset == "connect tracer") {
        // Nothing was written: Tracer B is still what the hub holds.
        QCOMPARE(f.state->connectModel()->tracers().at(1).mode, TracerMode(TracerMode::proportionalAndGesture));
        QVERIFY(result.write.written.isEmpty());
    }
}

void TestAppStateSaves::connectDeviceResetOrder()
{
    Linked f(QStringLiteral("Vantor Connect"));
    QVERIFY(test::runAsync(f.state->resetVantorConnectDeviceSettings()));
    const QStringList got = shapes(f.linked);
    QVERIFY(!got.isEmpty());
    // The hub group is written first.
    QVERIFY(got.first().startsWith("H"));
    // Then tracer metadata, then gesture and proportional per tracer, mappings, then per output.
    QStringList groups;
    for (const QString &s : got)
        groups.append(s.section(QLatin1Char(':'), 0, 0));
    // The metadata writes to "M" must all come before the first "DC" write.
    const qsizetype firstDc = groups.indexOf("DC");
    const qsizetype lastM = groups.lastIndexOf("M");
    QVERIFY(lastM < firstDc);
    const qsizetype tracers = f.state->connectModel()->tracers().size();
    // From the first "DC", the writes alternate for each tracer index i: "DC:Ti", then "PR:Ti".
    // Each shape holds just that one tracer key.
    for (qsizetype i = 0; i < tracers; ++i) {
        QCOMPARE(got[firstDc + 2 * i], QStringLiteral("DC:T%1").arg(i));
        QCOMPARE(got[firstDc + 2 * i + 1], QStringLiteral("PR:T%1").arg(i));
    }
    // The last requests: for BT0..BT2 the advanced settings, the device, then default keys.
    QCOMPARE(got.last(), QStringLiteral("OD:BT2"));
    // The model holds the reset values.
    for (const TracerConfig &t : f.state->connectModel()->tracers()) {
        QCOMPARE(t.mode, TracerMode(TracerMode::off));
        QCOMPARE(t.sensitivity, SensitivityLevel(SensitivityLevel::mediumHigh));
        QCOMPARE(t.gestureSpeed, 250.0);
    }
    QCOMPARE(f.state->connectModel()->volumeLevel(), std::optional<VolumeLevel>(VolumeLevel::medium));
    for (const QString &key : f.state->connectModel()->outputDeviceKeys()) {
        QVERIFY(f.state->connectModel()->getDeviceActions(key)->actions.isEmpty());
        QVERIFY(f.state->connectModel()->getDeviceActions(key)->invertScroll);
        QCOMPARE(f.state->connectModel()->getDeviceActions(key)->singleClickDuration, 75.0);
    }
}

void TestAppStateSaves::connectDeviceResetStopsAtFirstFailure()
{
    Linked f(QStringLiteral("Vantor Connect"));
    // The first "M" write fails, so the log holds only the hub write and that failed "M" write.
    sim::simulatedSettings(f.linked)->setFault("M", nonJson());
    QVERIFY(!test::runAsync(f.state->resetVantorConnectDeviceSettings()));
    const QStringList got = shapes(f.linked);
    QCOMPARE(got.size(), 2);
    QVERIFY(got[0].startsWith("H"));
    QVERIFY(got[1].startsWith("M"));
}

void TestAppStateSaves::outputDeviceSaveOnlyForBluetoothKeys()
{
    Linked f(QStringLiteral("Vantor Connect"));
    // "system" and "bt4" are rejected before any request is sent.
    QVERIFY(!test::runAsync(f.state->saveVantorConnectOutputDevice(QStringLiteral("system"))));
    QVERIFY(!test::runAsync(f.state->saveVantorConnectOutputDevice(QStringLiteral("bt4"))));
    QVERIFY(f.linked->receivedRequests().isEmpty());
    // The key "bt3" is written as "BT2", one lower, just as bt1 to bt3 map to BT0 to BT2 in the
    // deadzone test.
    QVERIFY(test::runAsync(f.state->saveVantorConnectOutputDevice(QStringLiteral("bt3"))));
    QCOMPARE(shapes(f.linked).size(), 1);
    QVERIFY(shapes(f.linked).first().startsWith("OD:BT2"));
}

void TestAppStateSaves::deadzonesOfBt1GoToAllOutputs()
{
    Linked f(QStringLiteral("Vantor Connect"));
    VantorConnectModel *model = f.state->connectModel();
    // Only bt1 is edited; the save must copy its deadzones to the other outputs.
    test::editOutput(*model, "bt1", [](OutputDeviceConfig &o) { o.deadzones = OutputDeviceDeadzones{.xCenter = {-0.3, 0.4}, .yCenter = {-0.2, 0.1}, .xAxis = 0.25, .yAxis = 0.35}; });
    QVERIFY(test::runAsync(f.state->saveVantorConnectDeadzones()));
    for (const char *key : {"bt2", "bt3"})
        QCOMPARE(model->getDeviceActions(key)->deadzones, model->getDeviceActions("bt1")->deadzones);
    const QList<Json> &requests = f.linked->receivedRequests();
    // One write per output and no reads. Each body, under BT0, BT1 and BT2, must print the same as
    // BT0's.
    QCOMPARE(requests.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Json &body = requests[i]["OD"]["BT" + std::to_string(i)];
        QCOMPARE(body.dump(), requests[0]["OD"]["BT0"].dump());
    }
}

void TestAppStateSaves::resetActionsOfBt2EndsWithItsDefaultKeys()
{
    Linked f(QStringLiteral("Vantor Connect"));
    VantorConnectModel *model = f.state->connectModel();
    // The model is changed but not saved, so the 8 expected after the reset comes from the reset
    // and not from the device.
    model->setMouseSensitivity(2);
    QVERIFY(test::runAsync(f.state->resetVantorConnectActions(QStringLiteral("bt2"))));
    // The last request writes the default switch keys A1 to A6 with the values 4 to 9 under "BT1",
    // the device key for bt2, and the model's keyboard codes for bt2 hold the same values.
    const Json last = f.linked->receivedRequests().last();
    QCOMPARE(QString::fromStdString(last.dump()),
             QStringLiteral(R"({"OD":{"BT1":{"A1":4,"A2":5,"A3":6,"A4":7,"A5":8,"A6":9}}})"));
    QCOMPARE(model->mouseSensitivity(), 8.0);
    QVERIFY(model->getDeviceActions("bt2")->actions.isEmpty());
    QVERIFY(model->getDeviceActions("bt2")->invertScroll);
    QCOMPARE(model->keyboardCodes().value("bt2"), (VantorConnectModel::KeyboardCodes{4, 5, 6, 7, 8, 9}));
    // The hub reports the hub-wide values from the first output: it holds them too.
    const Json held = test::storedProfile(f.linked);
    QCOMPARE(held["hub"]["mouseSensitivity"].get<double>(), 8.0);
    QCOMPARE(held["hub"]["scrollSensitivity"].get<double>(), model->scrollSensitivity());
}

void TestAppStateSaves::resetActionsOfSystem()
{
    Linked f(QStringLiteral("Vantor Connect"));
    VantorConnectModel *model = f.state->connectModel();
    model->setMouseSensitivity(2);
    QVERIFY(test::runAsync(f.state->resetVantorConnectActions(QStringLiteral("system"))));
    // The hub-wide values stay; no switch keys are written.
    QCOMPARE(model->mouseSensitivity(), 2.0);
    QCOMPARE(model->getDeviceActions("system")->keypressDuration, 75.0);
    for (const Json &request : f.linked->receivedRequests())
        QVERIFY(request.dump().find("\"A1\":4") == std::string::npos);
    // An output key out of range is rejected.
    QVERIFY(!test::runAsync(f.state->resetVantorConnectActions(QStringLiteral("bt9"))));
}

void TestAppStateSaves::resetTracerRejectsABadIndex()
{
    Linked f(QStringLiteral("Vantor Connect"));
    // Indices below 0 and at the tracer count are both rejected, as is a gesture save for index
    // 99, and no request is sent for any of them.
    QVERIFY(!test::runAsync(f.state->resetVantorConnectTracer(-1)));
    QVERIFY(!test::runAsync(f.state->resetVantorConnectTracer(int(f.state->connectModel()->tracers().size()))));
    QVERIFY(!test::runAsync(f.state->saveVantorConnectTracerGesture(99)));
    QVERIFY(f.linked->receivedRequests().isEmpty());
}

void TestAppStateSaves::resetTracer()
{
    Linked f(QStringLiteral("Vantor Connect"));
    VantorConnectModel *model = f.state->connectModel();
    // A deadzone changed on bt3 shows that a tracer reset also resets the output deadzones, back
    // to 0.2.
    test::editOutput(*model, "bt3", [](OutputDeviceConfig &o) { o.deadzones.xAxis = 0.7; });
    QVERIFY(test::runAsync(f.state->resetVantorConnectTracer(1)));
    const TracerConfig &t = model->tracers().at(1);
    QCOMPARE(t.mode, TracerMode(TracerMode::off));
    QCOMPARE(t.location, TracerLocation(TracerLocation::head));
    QCOMPARE(t.rangeOfMotion, (RangeOfMotion{20, 20, 20, 20, 20, 20}));
    QCOMPARE(t.gestureProcessing, GestureProcessing(GestureProcessing::simple));
    QCOMPARE(model->getDeviceActions("bt3")->deadzones.xAxis, 0.2);
    // The reset writes metadata, gesture and proportional settings for tracer 1 first, six writes
    // in all.
    QCOMPARE(shapes(f.linked).mid(0, 3), (QStringList{"M:T1", "DC:T1", "PR:T1"}));
    QCOMPARE(shapes(f.linked).size(), 6);
}

void TestAppStateSaves::deviceErrorsPassThrough()
{
    Linked f(QStringLiteral("Vantor Connect"));
    // With ten replies dropped, the save does not return false: it throws TimeoutError.
    f.linked->faults().dropReplies = 10;
    bool timedOut = false;
    try {
        test::runAsync(f.state->saveVantorConnectHubSettings());
    } catch (const TimeoutError &) {
        timedOut = true;
    }
    QVERIFY(timedOut);

    // A result code from the device ends a chain with its error.
    f.linked->faults().dropReplies = 0;
    f.linked->clearLog();
    // A result code of 8 for "DC" surfaces as a DeviceError carrying that code. The chain stops
    // after the failing "DC:T0" write, so only "M:T0" precedes it.
    f.linked->faults().resultForKey["DC"] = 8;
    int code = 0;
    try {
        test::runAsync(f.state->resetVantorConnectTracer(0));
    } catch (const DeviceError &e) {
        code = e.code();
    }
    QCOMPARE(code, 8);
    QCOMPARE(shapes(f.linked), (QStringList{"M:T0", "DC:T0"}));
}

// A reply that is no JSON may follow a write the device carried out: the
// app does not take it as a refusal but reads the device again.
void TestAppStateSaves::unreadableReplyReadsTheDeviceAgain()
{
    Linked f(QStringLiteral("Vantor Connect"));
    f.state->connectModel()->setVolumeLevel(VolumeLevel(VolumeLevel::mute));
    // The simulated device stores the write but replies with something other than JSON. The save
    // reports false, yet both the device and the model hold Mute.
    f.linked->faults().nonJsonReply = true;
    QVERIFY(!test::runAsync(f.state->saveVantorConnectHubSettings()));
    QVERIFY(test::storedProfile(f.linked)["hub"]["volumeLevel"] == "Mute");
    QCOMPARE(f.state->connectModel()->volumeLevel(), VolumeLevel(VolumeLevel::mute));
    // The last request is a read, the app reading the device again after the unreadable reply.
    QVERIFY(isRead(f.linked->receivedRequests().last()));
}

VANTOR_TEST_GUILESS_MAIN(TestAppStateSaves)
#include "tst_app_state_saves.moc"
