/*
 * Tests SettingsDraft through HubSettingsForm and a two-field draft. Each test links an AppState
 * to the simulated demo hub, edits working values with setValue, then drives saveChanges or a
 * reset through test::runAsync. It then checks the draft's working and saved values, the AppState
 * model and what the simulated device holds. Faults injected into the simulated settings, the link
 * or the backup store decide whether a write goes through, so each path is checked for success and
 * for failure. Every test attaches the AppState before making edits, because the draft takes its
 * starting values from the model at that point.
 */
#include <cmath>
#include <limits>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include "app_state_fixture.h"
#include "async_test.h"
#include "backup_store.h"
#include "connect_action_settings_form.h"
#include "connect_tracer_advanced_form.h"
#include "hub_settings_form.h"
#include "settings_profile.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;

namespace {

// Field names shared by the hub form tests, used as keys into value, savedValue, isChanged and the
// values and unsaved objects.
const QString volume = HubSettingsForm::volumeField;
const QString feedbackLed = HubSettingsForm::feedbackLedField;

// Builds a fault of the given kind with every other member left at its default, ready for
// SimulatedSettings::setFault.
sim::SimSettingsFault fault(sim::SimSettingsFault::Kind kind)
{
    sim::SimSettingsFault result;
    result.kind = kind;
    return result;
}

// An AppState linked to the demo Connect with its settings loaded.
struct DraftLinkedConnect : test::AppStateFixture {
    // Set in the constructor once the link is up; tests reach the device's request log and
    // simulated settings through it.
    sim::SimulatedDevice *hub = nullptr;
    // Refreshes the device list and connects by name, then clears the hub's log so that hubWrites
    // counts only requests made by the test itself.
    DraftLinkedConnect()
    {
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(QStringLiteral("Vantor Connect")));
        hub = device(QStringLiteral("Vantor Connect"));
        hub->clearLog();
    }
    VantorConnectModel *model() const { return state->connectModel(); }
    sim::SimulatedSettings *settings() const { return sim::simulatedSettings(hub); }
    // The "H" section of what the simulated device holds, read from its settings state rather than
    // from the model, so device contents can be told apart from model contents.
    Json deviceHub() const { return settings()->state()["H"]; }
    // Counts received requests that carry an "H" member; one save of the hub form is expected to
    // add exactly one.
    qsizetype hubWrites() const
    {
        qsizetype count = 0;
        for (const Json &request : hub->receivedRequests())
            count += request.contains("H") ? 1 : 0;
        return count;
    }
};

// A draft of a real (the hub's mouse speed) and a list of reals (the click
// durations of "bt1"), saved by a chain of two AppState saves.
class ChainDraft : public SettingsDraft {
public:
    // Registers two fields, each with a default, a getter that reads it from the model and a
    // setter that writes it back; the clicks field packs bt1's single and double click durations
    // into a list, index 0 then index 1.
    ChainDraft()
    {
        addField(
            QStringLiteral("mouse"), 8.0, [](AppState &s) { return QVariant(s.connectModel()->mouseSensitivity()); },
            [](AppState &s, const QVariant &v) { s.connectModel()->setMouseSensitivity(v.toDouble()); });
        addField(
            QStringLiteral("clicks"), QVariantList{100.0, 200.0},
            [](AppState &s) {
                const OutputDeviceConfig *bt1 = s.connectModel()->getDeviceActions(QStringLiteral("bt1"));
                return QVariant(QVariantList{bt1->singleClickDuration, bt1->doubleClickDuration});
            },
            [](AppState &s, const QVariant &v) {
                const QVariantList clicks = v.toList();
                s.connectModel()->setSingleClickDuration(QStringLiteral("bt1"), clicks.value(0).toDouble());
                s.connectModel()->setDoubleClickDuration(QStringLiteral("bt1"), clicks.value(1).toDouble());
            });
        // Replaces the draft's save step, so saveChanges runs both AppState saves through
        // saveBoth.
        setSaveOperation(&ChainDraft::saveBoth);
    }

    // Writes the output settings first and the hub settings only if that write succeeded, so
    // faulting only "H" lets the first half land while the second fails.
    static QCoro::Task<bool> saveBoth(AppState &state)
    {
        // A named key: g++ 12 mishandles a temporary with a destructor inside a co_await condition.
        const QString key = QStringLiteral("bt1");
        if (!co_await state.saveVantorConnectOutputAdvanced(key))
            co_return false;
        co_return co_await state.saveVantorConnectHubSettings();
    }
};

} // namespace

class TestSettingsDraft : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameValue_data();
    void sameValue();
    void changesCountOnlyWhileValuesDiffer();
    void savedWritesOnceAndRefusesASecondSave();
    void failedSaveRollsBackTheModel_data();
    void failedSaveRollsBackTheModel();
    void failedChainShowsWhatReachedTheDevice();
    void viewModelDestroyedWhileSaving_data();
    void viewModelDestroyedWhileSaving();
    void hubSavedValuesFollowTheModel();
    void volumeOnlySaveLeavesTheIndicatorsAlone_data();
    void volumeOnlySaveLeavesTheIndicatorsAlone();
    void hubResetShowsTheFactoryValues_data();
    void hubResetShowsTheFactoryValues();
    void connectResetsGiveOneMessage_data();
    void connectResetsGiveOneMessage();
};

// Numbers compare by value across int and double, with enough tolerance to equate 0.1 + 0.2 with
// 0.3 while still separating 0.2 from 0.21. NaN never equals itself, lists and maps compare
// element by element, and text never equals a number.
void TestSettingsDraft::sameValue_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("same");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("int and real") << QVariant(100) << QVariant(100.0) << true;
    QTest::newRow("sum of reals") << QVariant(0.1 + 0.2) << QVariant(0.3) << true;
    QTest::newRow("different reals") << QVariant(100.0) << QVariant(100.5) << false;
    QTest::newRow("small different reals") << QVariant(0.2) << QVariant(0.21) << false;
    QTest::newRow("not a number") << QVariant(nan) << QVariant(nan) << false;
    QTest::newRow("list of reals") << QVariant(QVariantList{20, 0.5}) << QVariant(QVariantList{20.0, 0.5}) << true;
    QTest::newRow("list element differs") << QVariant(QVariantList{20, 0.5}) << QVariant(QVariantList{20, 0.6}) << false;
    QTest::newRow("list length differs") << QVariant(QVariantList{20}) << QVariant(QVariantList{20, 20}) << false;
    QTest::newRow("map of reals") << QVariant(QVariantMap{{"x", 1}}) << QVariant(QVariantMap{{"x", 1.0}}) << true;
    QTest::newRow("text and number") << QVariant(QStringLiteral("2")) << QVariant(2) << false;
    QTest::newRow("booleans") << QVariant(true) << QVariant(false) << false;
}

// Each row is checked both ways round, so the comparison must be symmetric.
void TestSettingsDraft::sameValue()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, same);
    QCOMPARE(SettingsDraft::sameValue(a, b), same);
    QCOMPARE(SettingsDraft::sameValue(b, a), same);
}

// Follows hasChanges as one field moves away from its saved value and back again, and confirms
// that unknown fields and wrongly typed values are ignored.
void TestSettingsDraft::changesCountOnlyWhileValuesDiffer()
{
    DraftLinkedConnect f;
    HubSettingsForm form;
    QSignalSpy hasChanges(&form, &SettingsDraft::hasChangesChanged);
    form.setAppState(f.state.get());
    // The form starts from the model, where the demo hub holds medium volume.
    QCOMPARE(form.value(volume), QVariant(int(VolumeLevel::medium)));
    QVERIFY(!form.hasChanges());

    form.setValue(volume, int(VolumeLevel::high));
    QVERIFY(form.hasChanges());
    QVERIFY(form.isChanged(volume));
    QVERIFY(!form.isChanged(feedbackLed));
    // unsaved() and values() hold the per-field changed flag and working value keyed by field
    // name.
    QCOMPARE(form.unsaved()->value(volume), QVariant(true));
    QCOMPARE(form.values()->value(volume), QVariant(int(VolumeLevel::high)));
    QCOMPARE(form.volumeName(), QStringLiteral("High"));
    // The working values are the screen's: the model is untouched until a save.
    QCOMPARE(f.model()->volumeLevel(), std::optional<VolumeLevel>(VolumeLevel::medium));

    // Back to the saved value (as a real, the way QML may hand it over).
    form.setValue(volume, 2.0);
    // A real equal to the saved value is stored in the field's own type, so it reads back as an
    // int.
    QCOMPARE(form.value(volume).metaType(), QMetaType::fromType<int>());
    QVERIFY(!form.hasChanges());
    QCOMPARE(form.unsaved()->value(volume), QVariant(false));
    // Exactly two emissions: attaching the AppState emitted none, and each of the two transitions
    // emitted once.
    QCOMPARE(hasChanges.size(), 2);

    // Unknown fields and values of the wrong kind change nothing.
    form.setValue(QStringLiteral("colour"), 1);
    // A non-numeric string is rejected rather than converted, so medium stays in place.
    form.setValue(volume, QStringLiteral("loud"));
    QVERIFY(!form.hasChanges());
    QCOMPARE(form.value(volume), QVariant(int(VolumeLevel::medium)));
}

void TestSettingsDraft::savedWritesOnceAndRefusesASecondSave()
{
    DraftLinkedConnect f;
    HubSettingsForm form;
    form.setAppState(f.state.get());
    form.setValue(volume, int(VolumeLevel::high));
    form.setValue(feedbackLed, false);

    // The task is held rather than run, yet isSaving is already true, so the draft marks itself
    // busy before its first suspension.
    auto first = form.saveChanges();
    QVERIFY(form.isSaving());
    // A second save while one is pending returns Refused at once.
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Refused);
    // An edit while the save waits is not part of it.
    form.setValue(volume, int(VolumeLevel::low));
    // Running the held task gives Saved for the edits taken when it started: high volume and the
    // indicator off.
    QCOMPARE(test::runAsync(std::move(first)), Outcome::Saved);

    QVERIFY(!form.isSaving());
    // Both field edits travelled in a single hub request.
    QCOMPARE(f.hubWrites(), 1);
    QCOMPARE(f.deviceHub()["VL"].get<int>(), 3);
    QCOMPARE(f.deviceHub()["FL"].get<int>(), 0);
    // Saved values take what was written, while the later low edit stays a working change, so
    // hasChanges stays true but the indicator, saved as false, no longer counts as changed.
    QCOMPARE(form.savedValue(volume), QVariant(int(VolumeLevel::high)));
    QCOMPARE(form.savedValue(feedbackLed), QVariant(false));
    QCOMPARE(form.value(volume), QVariant(int(VolumeLevel::low)));
    QVERIFY(form.hasChanges());
    QVERIFY(!form.isChanged(feedbackLed));
    QCOMPARE(f.model()->volumeLevel(), std::optional<VolumeLevel>(VolumeLevel::high));
}

void TestSettingsDraft::failedSaveRollsBackTheModel_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("rejected by the device") << "rejected";
    QTest::newRow("no reply") << "noReply";
    QTest::newRow("link lost") << "linkLost";
}

// Each row makes the hub write fail a different way: a rejecting result, no reply or a dropped
// link. All three must end in Failed with the same rollback.
void TestSettingsDraft::failedSaveRollsBackTheModel()
{
    QFETCH(QString, failure);
    DraftLinkedConnect f;
    HubSettingsForm form;
    form.setAppState(f.state.get());
    // Snapshot of the device's hub section, compared after the failure to show that nothing was
    // written.
    const Json deviceBefore = f.deviceHub();
    // The hub's indicator setting is never read back: the model knows only what it was given.
    const std::optional<FeedbackLed> ledBefore = f.model()->feedbackLed();
    if (failure == "rejected")
        f.settings()->setFault("H", fault(sim::SimSettingsFault::Kind::result));
    else if (failure == "noReply")
        f.settings()->setFault("H", fault(sim::SimSettingsFault::Kind::noReply));
    else
        f.hub->loseLink();

    form.setValue(volume, int(VolumeLevel::mute));
    form.setValue(feedbackLed, false);
    // Both edits are in flight when the failure comes back.
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);

    // The model is back at what the device holds; the user's edits stay for another try.
    QCOMPARE(f.model()->volumeLevel(), std::optional<VolumeLevel>(VolumeLevel::medium));
    QCOMPARE(f.model()->feedbackLed(), ledBefore);
    QVERIFY(f.deviceHub() == deviceBefore);
    QCOMPARE(form.value(volume), QVariant(int(VolumeLevel::mute)));
    // savedValue stays medium, so the working mute still counts as a change for a retry.
    QCOMPARE(form.savedValue(volume), QVariant(int(VolumeLevel::medium)));
    QVERIFY(form.hasChanges());
    QVERIFY(form.isChanged(feedbackLed));
    QVERIFY(!form.isSaving());
}

// With "H" faulted, saveBoth's output write succeeds and its hub write fails, so the outcome is
// Failed even though part of the draft reached the device.
void TestSettingsDraft::failedChainShowsWhatReachedTheDevice()
{
    DraftLinkedConnect f;
    ChainDraft draft;
    draft.setAppState(f.state.get());
    // The clicks list as read from the model before any edit, kept to show that the saved value
    // moved.
    const QVariant clicksBefore = draft.value(QStringLiteral("clicks"));
    // The first save of the chain reaches the device, the second fails.
    f.settings()->setFault("H", fault(sim::SimSettingsFault::Kind::result));

    const Json hubBefore = f.deviceHub();
    draft.setValue(QStringLiteral("mouse"), 12);
    draft.setValue(QStringLiteral("clicks"), QVariantList{150, 300});
    QCOMPARE(test::runAsync(draft.saveChanges()), Outcome::Failed);
    // What reached the hub is shown as saved; what did not is back at the hub's values.
    QCOMPARE(f.model()->mouseSensitivity(), 12.0);
    QCOMPARE(f.model()->getSingleClickDuration(QStringLiteral("bt1")), 150.0);
    // The saved clicks now hold the written durations as reals, not the ints passed to setValue,
    // and differ from the list read before the edit.
    QCOMPARE(draft.savedValue(QStringLiteral("clicks")), QVariant(QVariantList{150.0, 300.0}));
    QVERIFY(draft.savedValue(QStringLiteral("clicks")) != clicksBefore);
    QVERIFY(f.deviceHub() == hubBefore);
    QCOMPARE(f.model()->volumeLevel(), std::optional<VolumeLevel>(VolumeLevel::medium));
    QVERIFY(!draft.hasChanges());

    // With the faults cleared, the same draft saves with Saved and the model keeps both edits.
    f.settings()->clearFaults();
    QCOMPARE(test::runAsync(draft.saveChanges()), Outcome::Saved);
    QCOMPARE(f.model()->mouseSensitivity(), 12.0);
    QCOMPARE(f.model()->getDoubleClickDuration(QStringLiteral("bt1")), 300.0);
    QVERIFY(!draft.hasChanges());
}

void TestSettingsDraft::viewModelDestroyedWhileSaving_data()
{
    QTest::addColumn<bool>("deviceAccepts");
    QTest::newRow("save succeeds") << true;
    QTest::newRow("save fails") << false;
}

// The form is deleted while its save task is still pending; the task must still complete with the
// device's outcome without touching the deleted form.
void TestSettingsDraft::viewModelDestroyedWhileSaving()
{
    QFETCH(bool, deviceAccepts);
    DraftLinkedConnect f;
    if (!deviceAccepts)
        f.settings()->setFault("H", fault(sim::SimSettingsFault::Kind::result));
    auto *form = new HubSettingsForm;
    form->setAppState(f.state.get());
    form->setValue(volume, int(VolumeLevel::low));
    auto saving = form->saveChanges();
    // Deleting the form before the task is run is the case under test.
    delete form;
    QCOMPARE(test::runAsync(std::move(saving)), deviceAccepts ? Outcome::Saved : Outcome::Failed);
    // Nothing of the closed screen runs afterwards: the model keeps what the device holds.
    QCOMPARE(f.model()->volumeLevel(), std::optional<VolumeLevel>(deviceAccepts ? VolumeLevel::low : VolumeLevel::medium));
}

// savedValue reads through to the model, while value keeps the form's own working copy.
void TestSettingsDraft::hubSavedValuesFollowTheModel()
{
    DraftLinkedConnect f;
    HubSettingsForm form;
    form.setAppState(f.state.get());
    // The false edit is later matched when the model turns the indicators off, so that field stops
    // counting as changed; volume, left at medium, becomes changed once the model says high.
    form.setValue(feedbackLed, false);

    // Another load changes the model: the saved values follow it, the edits stay.
    f.model()->setVolumeLevel(VolumeLevel::high);
    f.model()->setFeedbackLed(FeedbackLed::off);
    QCOMPARE(form.savedValue(volume), QVariant(int(VolumeLevel::high)));
    QCOMPARE(form.value(volume), QVariant(int(VolumeLevel::medium)));
    QVERIFY(form.isChanged(volume));
    QVERIFY(!form.isChanged(feedbackLed));

    // A new visit takes everything from the model.
    HubSettingsForm again;
    again.setAppState(f.state.get());
    QCOMPARE(again.value(volume), QVariant(int(VolumeLevel::high)));
    QVERIFY(!again.hasChanges());
}

void TestSettingsDraft::hubResetShowsTheFactoryValues_data()
{
    QTest::addColumn<bool>("deviceAccepts");
    QTest::newRow("reset succeeds") << true;
    QTest::newRow("reset fails") << false;
}

// Resets run through the form, and when the row asks for a failure a fault is set on the "DC"
// request; the hub settings themselves are not faulted.
void TestSettingsDraft::hubResetShowsTheFactoryValues()
{
    QFETCH(bool, deviceAccepts);
    DraftLinkedConnect f;
    // Setting low before the form opens lets the factory medium be told apart from the starting
    // saved value.
    f.model()->setVolumeLevel(VolumeLevel::low);
    HubSettingsForm form;
    form.setAppState(f.state.get());
    form.setValue(volume, int(VolumeLevel::high));
    if (!deviceAccepts)
        f.settings()->setFault("DC", fault(sim::SimSettingsFault::Kind::result));

    // resetDeviceSettings returns the same SaveOutcome as a save, and isResetting is false again
    // whichever way the reset ends.
    QCOMPARE(test::runAsync(form.resetDeviceSettings()), deviceAccepts ? Outcome::Saved : Outcome::Failed);
    QVERIFY(!form.isResetting());
    // The model holds the factory values either way.
    QCOMPARE(form.savedValue(volume), QVariant(int(VolumeLevel::medium)));
    QCOMPARE(form.savedValue(feedbackLed), QVariant(true));
    // Shown after a reset; after a failed one the user's edit stays.
    QCOMPARE(form.value(volume), QVariant(int(deviceAccepts ? VolumeLevel::medium : VolumeLevel::high)));
    // hasChanges is true only when a failed reset leaves the high edit standing against the
    // factory medium.
    QCOMPARE(form.hasChanges(), !deviceAccepts);
}

// Each of the three reset screens runs once with an unwritable backup store and once with a
// writable store but a device that refuses requests.
void TestSettingsDraft::connectResetsGiveOneMessage_data()
{
    QTest::addColumn<QString>("reset");
    QTest::addColumn<bool>("backupFails");
    for (const char *reset : {"hub", "tracer", "actions"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, not backed up").arg(reset))) << QString::fromLatin1(reset) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, write refused").arg(reset))) << QString::fromLatin1(reset) << false;
    }
}

// A reset that did not start for want of a backup is told by the backup
// dialog alone (Refused: no toast); a reset whose write failed by the toast
// alone (Failed, no backup message). Either way the model is what the hub holds.
void TestSettingsDraft::connectResetsGiveOneMessage()
{
    QFETCH(QString, reset);
    QFETCH(bool, backupFails);
    DraftLinkedConnect f;
    // A temporary file whose path is given as the backup folder, so creating that folder fails.
    QTemporaryFile blocker;
    QVERIFY(blocker.open());
    QTemporaryDir folder;
    f.state->setBackupStore(BackupStore(backupFails ? blocker.fileName() : folder.path()));
    QSignalSpy backupFailed(f.state.get(), &AppState::backupFailed);
    // Every request the hub receives is refused, so when the backup succeeds the reset's write
    // fails instead.
    f.hub->faults().requestFault = sim::SimFaults::RequestFault::refused;
    // The model's profile before the reset, compared at the end to show that the model still
    // matches the hub.
    const Json before = settingsProfile(*f.model());

    Outcome outcome = Outcome::Saved;
    if (reset == "hub") {
        HubSettingsForm form;
        form.setAppState(f.state.get());
        outcome = test::runAsync(form.resetDeviceSettings());
    } else if (reset == "tracer") {
        ConnectTracerAdvancedForm form;
        form.setAppState(f.state.get());
        // Picks the second tracer, so the demo device must list at least two.
        form.setTracerName(f.model()->tracers().at(1).name);
        outcome = test::runAsync(form.resetTracerSettings());
    } else {
        ConnectActionSettingsForm form;
        form.setAppState(f.state.get());
        form.setDeviceKey(QStringLiteral("bt1"));
        outcome = test::runAsync(form.resetOutput());
    }
    QCOMPARE(outcome, backupFails ? Outcome::Refused : Outcome::Failed);
    QCOMPARE(backupFailed.size(), backupFails ? 1 : 0);
    // lastWriteNotBackedUp is set only in the rows where the backup failed.
    QCOMPARE(f.state->lastWriteNotBackedUp(), backupFails);
    QVERIFY(settingsProfile(*f.model()) == before);
}

void TestSettingsDraft::volumeOnlySaveLeavesTheIndicatorsAlone_data()
{
    QTest::addColumn<int>("held"); // the hub's FL
    QTest::newRow("off") << 0;
    QTest::newRow("a value the app does not know") << 7;
}

// Puts an indicator value straight into the device's hub section and reloads, then saves only a
// volume edit. The stored indicator value must be unchanged, including a value the app has no name
// for.
void TestSettingsDraft::volumeOnlySaveLeavesTheIndicatorsAlone()
{
    QFETCH(int, held);
    DraftLinkedConnect f;
    // Written to the simulated device rather than the model, so only the reload brings it into the
    // app.
    f.settings()->state()["H"]["FL"] = held;
    test::runAsync(f.state->loadVantorConnectSettings());
    HubSettingsForm form;
    form.setAppState(f.state.get());
    // Clearing the log after the reload keeps the reload's requests out of hubWrites.
    f.hub->clearLog();
    form.setValue(volume, int(VolumeLevel::high));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QCOMPARE(f.deviceHub()["VL"].get<int>(), 3);
    QCOMPARE(f.deviceHub()["FL"].get<int>(), held);
    QCOMPARE(f.hubWrites(), 1);
}

VANTOR_TEST_GUILESS_MAIN(TestSettingsDraft)
#include "tst_settings_draft.moc"
