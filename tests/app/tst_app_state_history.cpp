/*
 * Checks that AppState keeps a change history for each device, one entry per write the device
 * accepted, naming its source and each changed field with its before and after values.
 * HistoryLinked connects to a simulated device with backups in a temporary folder. It reads the
 * history through ChangeHistory for that device's kind and serial, using the same backup store.
 * afterValuesHeld compares an entry's after-values with the profile the simulated device stores.
 * Faults injected on the device cover a refused save, a link lost during a reset, and a profile
 * apply cut short, whose writes are only recorded after the next connection.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "app_state_fixture.h"
#include "async_test.h"
#include "change_history.h"
#include "device_store.h"
#include "profile_changes.h"
#include "settings_profile.h"
#include "test_suite.h"

using namespace vantor;

namespace {

struct HistoryLinked : test::AppStateFixture {
    QTemporaryDir dir;
    sim::SimulatedDevice *linked;
    bool connect;
    // The kind is fixed from the name once; entries() and profile() pick the Connect or One model
    // by it. Unlike the other fixtures, the device log is not cleared.
    explicit HistoryLinked(const QString &name) : linked(nullptr), connect(name.contains(QLatin1String("Connect")))
    {
        state->setBackupStore(BackupStore(dir.path()));
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(name));
        linked = device(name);
    }
    QList<HistoryEntry> entries() const
    {
        // Reads the history anew on each call, so a count taken before an operation can be
        // compared with one taken after it.
        const qint64 serial = connect ? state->connectModel()->serialNumber() : state->oneModel()->serialNumber();
        return ChangeHistory(state->backupStore(), connect ? QStringLiteral("Connect") : QStringLiteral("One"), serial)
                .read()
                .entries;
    }
    Json profile() const { return connect ? settingsProfile(*state->connectModel()) : settingsProfile(*state->oneModel()); }
};

// The entry's after-values are what the device holds.
bool afterValuesHeld(const HistoryEntry &entry, const Json &stored)
{
    for (const ProfileFieldChange &field : entry.fields) {
        // Turns a dotted field path into a JSON pointer. For "tracers[1].mode", the dots become
        // slashes to give "tracers[1]/mode", the regex turns "[1]" into "/1", and the leading
        // slash gives "/tracers/1/mode".
        const QString pointer = QLatin1Char('/')
                + QString(field.path).replace(QLatin1Char('.'), QLatin1Char('/')).replace(QRegularExpression(QStringLiteral(R"(\[(\d+)\])")), QStringLiteral("/\\1"));
        const Json::json_pointer at(pointer.toStdString());
        // A missing field or a different value fails the check, after logging the path, the
        // expected value and the stored one (empty when missing).
        if (!stored.contains(at) || stored[at] != field.after) {
            qWarning().noquote() << field.path << QString::fromStdString(field.after.dump())
                                 << (stored.contains(at) ? QString::fromStdString(stored[at].dump()) : QString());
            return false;
        }
    }
    return true;
}

using Operation = std::function<bool(HistoryLinked &)>;

} // namespace

// Registers the Operation function type for QTest columns.
Q_DECLARE_METATYPE(Operation)

class TestAppStateHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every write the device took is one entry: where it came from and the
    // fields it changed, before and after, as the device now holds them.
    void recordsEachWrite_data()
    {
        // Each row gives the device, an operation returning whether it succeeded, the source the
        // last history entry must name and one field path that entry must include.
        QTest::addColumn<QString>("device");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("field");
        QTest::newRow("save") << "Vantor One" << Operation([](HistoryLinked &f) {
            f.state->oneModel()->setGestureSpeed(900);
            return test::runAsync(f.state->saveVantorOneGesture());
        }) << "Configure Gesture" << "gesture.gestureSpeed";
        // The gesture speed is saved as 900 first so the reset that follows changes it back and
        // records gestureSpeed.
        QTest::newRow("device reset") << "Vantor One" << Operation([](HistoryLinked &f) {
            f.state->oneModel()->setGestureSpeed(900);
            test::runAsync(f.state->saveVantorOneGesture());
            return test::runAsync(f.state->resetVantorOneDeviceSettings());
        }) << "Reset Device Settings" << "gesture.gestureSpeed";
        // Sensitivity and tracer 1's mode are saved first so resetting tracer 1 has
        // tracers[1].mode to change; index 1 shows as "Tracer B".
        QTest::newRow("tracer reset") << "Vantor Connect" << Operation([](HistoryLinked &f) {
            f.state->connectModel()->setMouseSensitivity(13);
            test::runAsync(f.state->saveVantorConnectOutputAdvanced(QStringLiteral("bt1")));
            TracerConfig tracer = f.state->connectModel()->tracers().at(1);
            tracer.mode = TracerMode::proportionalAndGesture;
            f.state->connectModel()->setTracer(1, tracer);
            test::runAsync(f.state->saveVantorConnectTracerMetadata(1));
            return test::runAsync(f.state->resetVantorConnectTracer(1));
        }) << "Reset Tracer B" << "tracers[1].mode";
        // The source recorded for an import carries the file name, here "profile.json".
        QTest::newRow("profile apply") << "Vantor Connect" << Operation([](HistoryLinked &f) {
            Json edited = f.profile();
            edited["hub"]["volumeLevel"] = "Mute";
            const QString path = f.dir.filePath(QStringLiteral("profile.json"));
            QFile file(path);
            // A failed or failing write returns false, which fails QVERIFY(operation(f)).
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(edited.dump())) < 0)
                return false;
            file.close();
            const auto changes = f.state->readProfileChanges(true, path);
            return test::runAsync(f.state->applyProfileChanges(changes, QStringLiteral("before importing profile.json"))).ok();
        }) << "Import Profile profile.json" << "hub.volumeLevel";
    }

    void recordsEachWrite()
    {
        QFETCH(QString, device);
        QFETCH(Operation, operation);
        QFETCH(QString, source);
        QFETCH(QString, field);
        HistoryLinked f(device);
        // Preparatory saves inside an operation add entries of their own, so only growth is
        // checked and the last entry must be the final step.
        const qsizetype before = f.entries().size();
        QVERIFY(operation(f));
        const QList<HistoryEntry> entries = f.entries();
        QVERIFY(entries.size() > before);
        const HistoryEntry &last = entries.last();
        QCOMPARE(last.source, source);
        QVERIFY(std::any_of(last.fields.begin(), last.fields.end(), [&](const ProfileFieldChange &c) { return c.path == field; }));
        QVERIFY(afterValuesHeld(last, test::storedProfile(f.linked)));
    }

    // Nothing the device refused is on record; what it took of a write cut
    // short is, as it holds it.
    void recordsOnlyWhatTheDeviceTook()
    {
        HistoryLinked f(QStringLiteral("Vantor One"));
        // The refused save throws DeviceError and the history stays empty, so the connection alone
        // left no entry either.
        f.linked->faults().requestFault = sim::SimFaults::RequestFault::refused;
        f.state->oneModel()->setGestureSpeed(900);
        QVERIFY_THROWS_EXCEPTION(DeviceError, test::runAsync(f.state->saveVantorOneGesture()));
        QVERIFY(f.entries().isEmpty());

        f.linked->faults() = sim::SimFaults{};
        f.state->oneModel()->setGestureSpeed(900);
        // A saved change gives the following reset something to write.
        QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
        // The link drops after two writes; the reset may then return false or throw, and both
        // count as failure.
        f.linked->faults().linkLossAfterWrites = 2;
        bool ok = true;
        try {
            ok = test::runAsync(f.state->resetVantorOneDeviceSettings());
        } catch (const std::exception &) {
            ok = false;
        }
        QVERIFY(!ok);
        f.linked->faults() = sim::SimFaults{};
        const QList<HistoryEntry> entries = f.entries();
        QVERIFY(!entries.isEmpty());
        // Whatever part of the reset the device took is on record with the values it now holds.
        QVERIFY(afterValuesHeld(entries.last(), test::storedProfile(f.linked)));
    }
    // A profile whose write the link loss cut short leaves the device
    // unknown: what it took is recorded once it is read on the next link.
    void recordsAProfileCutShortOnTheNextLink()
    {
        HistoryLinked f(QStringLiteral("Vantor Connect"));
        Json profile = f.profile();
        profile["hub"]["volumeLevel"] = "Low";
        // Changes in two groups, hub and tracers[1], so a link lost after one write leaves the
        // apply part done.
        profile["tracers"][1]["gestureSpeed"] = 900.0;
        const QString path = f.dir.filePath(QStringLiteral("profile.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(profile.dump()));
        file.close();
        const std::shared_ptr<ProfileChanges> changes = f.state->readProfileChanges(true, path);
        f.linked->faults().linkLossAfterWrites = 1;
        const ProfileApplyResult result = test::runAsync(f.state->applyProfileChanges(changes, QStringLiteral("before importing")));
        f.linked->faults() = sim::SimFaults{};
        QVERIFY(!result.ok());
        QVERIFY(!result.write.written.isEmpty());

        const QString name = QStringLiteral("Vantor Connect");
        // The device has to be listed again before reconnecting; when it is not, the fixture
        // brings it back.
        QVERIFY(test::waitUntilListed(*f.state, name, 0) || f.bringBack(name));
        // The history of the interrupted apply is written when the device is read on this
        // connection, so the hub change it took must appear.
        test::runAsync(f.state->connectToDevice(name));
        QVERIFY(f.state->isConnected());
        const QList<HistoryEntry> entries = f.entries();
        QVERIFY(!entries.isEmpty());
        QVERIFY(std::any_of(entries.last().fields.begin(), entries.last().fields.end(),
                            [](const ProfileFieldChange &c) { return c.path == QLatin1String("hub.volumeLevel"); }));
        QVERIFY(afterValuesHeld(entries.last(), test::storedProfile(f.linked)));
    }
};

VANTOR_TEST_GUILESS_MAIN(TestAppStateHistory)
#include "tst_app_state_history.moc"
