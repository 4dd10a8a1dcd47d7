// Random sequences of writes against both simulated devices, with faults
// injected at random. After every step: the app's model is what the device
// holds, a failed write was never reported as saved, and the device holds
// nothing the user did not ask for.
//
// VANTOR_MBT_SEED=N runs one seed, VANTOR_MBT_STEPS=N that many steps. A
// failing run prints its seed and the shortest list of its steps that still
// fails. VANTOR_MBT_SEEDS=FROM-TO sweeps a range of seeds in
// VANTOR_MBT_JOBS (8) processes of this test at once (the runs mostly wait
// on the simulated devices' clocks) and prints the seeds per second and
// every failing seed with its shortest failing steps; a sweep of more than
// 300 s needs QTEST_FUNCTION_TIMEOUT (ms) raised.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app_state_fixture.h"
#include "backup_store.h"
#include "device_store.h"
#include "history_check.h"
#include "model_edits.h"
#include "model_settings_copy.h"
#include "profile_error.h"
#include "settings_trial.h"
#include "trial_record.h"
#include "settings_profile.h"
#include "vantor_connect_writer.h"
#include "write_step.h"
#include "test_suite.h"

using namespace vantor;
using Op = test::WriteStep::Op;
using Fault = test::WriteStep::Fault;

namespace {

// The two device names used both to link through the app and to fetch the matching simulated
// device from the fixture; the Connect name also picks the Connect side wherever a boolean is
// needed.
const QString oneName = QStringLiteral("Vantor One");
const QString connectName = QStringLiteral("Vantor Connect");

// What one step asked for: the profile fields it may change, and (for an
// edit or a profile) the values it asked the device to take.
struct Request {
    // Matched against each changed field path; scopeOf anchors it only at the start, so a pattern
    // names a prefix of the paths the step may touch.
    QRegularExpression scope;
    // Left empty for steps that ask for no particular values (resets, trial ends, an operation
    // that never started); then only the scope is checked, and nothing is compared against asked
    // values.
    std::optional<Json> intended;
};

// Wraps the pattern as "^(pattern)" with no end anchor, so "gesture\." matches
// "gesture.gestureSpeed", and "." matches any non-empty path.
QRegularExpression scopeOf(const QString &pattern)
{
    return QRegularExpression(QStringLiteral("^(") + pattern + QStringLiteral(")"));
}

// The settings fields that differ, as profileDifferences compares them.
QList<ProfileFieldChange> settingChanges(const Json &a, const Json &b)
{
    // Drops every path under gesture.motionTypes., so those fields never count as changed, asked
    // for or out of scope in the checks of _step.
    QList<ProfileFieldChange> changes = profileFieldChanges(a, b);
    changes.removeIf([](const ProfileFieldChange &c) { return c.path.startsWith(QLatin1String("gesture.motionTypes.")); });
    return changes;
}

// One run: a fresh pair of simulated devices and an app over them.
class Run {
public:
    // Each Run builds its own devices and app, so runSteps and every shrink attempt start from the
    // same fresh state.
    Run() { _start(); }

    // The first broken rule, with the number of its step; empty when all held.
    QString run(const QList<test::WriteStep> &steps, int *failedAt)
    {
        // Stops at the first step that breaks a rule; later steps never run, and failedAt is that
        // step's 0-based index.
        for (int i = 0; i < steps.size(); ++i) {
            const QString broken = _step(steps[i]);
            if (!broken.isEmpty()) {
                *failedAt = i;
                return broken;
            }
        }
        // Last, with nothing changed since: undoing each device's last entry
        // gives it back that entry's before-values.
        for (const QString &name : {oneName, connectName}) {
            // Both devices are linked in turn because the undo check works through the app's write
            // path, which needs a link to that device.
            QString broken = _link(name);
            if (broken.isEmpty())
                broken = test::undoingTheLastEntryRestoresIt(*f.state, name == connectName, f.device(name));
            if (!broken.isEmpty()) {
                *failedAt = int(steps.size()) - 1;
                return broken;
            }
        }
        return {};
    }

private:
    void _start()
    {
        // Order matters: the backup store and the trial's clock and length are set before
        // refreshDevices, so the first device read already happens under them.
        f.state->setBackupStore(BackupStore(backups.path()));
        // The trial reads the member now through this lambda, so a step can move the trial's time
        // on by changing now, as _endTrial does for a time-out.
        f.state->settingsTrial()->setClock([this] { return now; }, false);
        f.state->settingsTrial()->setTrialSeconds(SettingsTrial::defaultSeconds);
        test::runAsync(f.state->refreshDevices());
    }

    // The app closed and started again over the same devices and folders.
    void _restart()
    {
        // The old AppState is destroyed before the new one is built over the same central, so the
        // two never exist at once; the backups and files folders are Run members and survive, so a
        // trial record left on disk is still there after the restart.
        f.state.reset();
        f.state = std::make_unique<AppState>(f.central.get(), test::fastTransportConfig());
        _start();
    }

    QString _link(const QString &name)
    {
        // Already linked to that device: nothing to do, so linking twice in a row is harmless.
        if (f.state->isConnected() && f.state->connectedDeviceName() == name)
            return {};
        try {
            // When the device is not listed, bringBack gets one more chance before the step is
            // reported as broken.
            if (!test::waitUntilListed(*f.state, name, 0) && !f.bringBack(name))
                return QStringLiteral("%1 is not listed again").arg(name);
            test::runAsync(f.state->connectToDevice(name));
        } catch (const std::exception &e) {
            // Any exception from listing or connecting becomes a broken-rule message instead of
            // ending the test.
            return QStringLiteral("could not connect to %1: %2").arg(name, QString::fromUtf8(e.what()));
        }
        // connectToDevice may return without throwing yet leave no link; that is reported too.
        return f.state->isConnected() ? QString() : QStringLiteral("no link to %1").arg(name);
    }

    Json _modelProfile(bool connect) const
    {
        // The app model's values in the same profile form that storedProfile gives for the device,
        // so heldDifferences can compare them field by field.
        return connect ? settingsProfile(*f.state->connectModel()) : settingsProfile(*f.state->oneModel());
    }

    void _inject(sim::SimulatedDevice *device, const test::WriteStep &step)
    {
        using RequestFault = sim::SimFaults::RequestFault;
        sim::SimFaults &faults = device->faults();
        // A fault that must outlast every retry is set to strike maxRetries + 1 times, so the
        // app's last attempt fails too; refused and replyLostOnce strike once, and a retry may
        // then succeed.
        const int attempts = test::fastTransportConfig().maxRetries + 1;
        // faultAt requests pass before the fault strikes; for linkLost the same number is the
        // count of writes before the link drops.
        faults.requestsBeforeFault = step.faultAt;
        switch (step.fault) {
        case Fault::none:
            break;
        case Fault::refused:
            faults.requestFault = RequestFault::refused;
            faults.requestFaultTimes = 1;
            break;
        case Fault::timedOut:
            faults.requestFault = RequestFault::noReply;
            faults.requestFaultTimes = attempts;
            break;
        case Fault::replyLostOnce:
            faults.requestFault = RequestFault::replyLost;
            faults.requestFaultTimes = 1;
            break;
        case Fault::replyLost:
            faults.requestFault = RequestFault::replyLost;
            faults.requestFaultTimes = attempts;
            break;
        case Fault::linkLost:
            faults.linkLossAfterWrites = step.faultAt;
            break;
        case Fault::nonJsonReply:
            faults.nonJsonReply = true;
            break;
        case Fault::nonUtf8Reply:
            faults.nonUtf8Reply = true;
            break;
        case Fault::noisyLink:
            faults.logLinesBeforeReply = {QByteArrayLiteral("INFO: settings stored")};
            // The log line, the device messages and the reply cut into parts all arrive with the
            // answer; none of them should change what the write does.
            faults.deviceMessagesBeforeReply = {2, 3};
            faults.replyPartSize = 40;
            break;
        case Fault::lateReplies:
            faults.repeatRepliesLate = true;
            break;
        case Fault::foreignReplies:
            faults.foreignRepliesBeforeReply = {QByteArrayLiteral(R"({"H":{"VL":0,"FL":0}})"),
                                                QByteArrayLiteral(R"({"DC":{"TM":900}})"), QByteArrayLiteral(R"({"RSLT":0})")};
            break;
        }
    }

    // Whether the injected fault struck a write so that it cannot have succeeded.
    static bool fatalFaultStruck(sim::SimulatedDevice *device, const test::WriteStep &step)
    {
        // Must run before _step clears the faults; afterwards every setting has gone back to its
        // default.
        const sim::SimFaults &faults = device->faults();
        switch (step.fault) {
        case Fault::none:
        case Fault::replyLostOnce:
        case Fault::nonJsonReply: // the device may have carried the write out
        case Fault::nonUtf8Reply:
        case Fault::noisyLink:
        case Fault::lateReplies:
        case Fault::foreignReplies:
            // These faults either never stop a write or may leave it carried out on the device, so
            // a reported success is allowed.
            return false;
        case Fault::refused:
        case Fault::timedOut:
        case Fault::replyLost:
            // The device's requestFault is back to none only when the injected fault was spent on
            // requests; while it is still set the fault never struck.
            return faults.requestFault == sim::SimFaults::RequestFault::none;
        case Fault::linkLost:
            // The link-loss count below zero marks that the link actually dropped.
            return faults.linkLossAfterWrites < 0;
        }
        return false;
    }

    // Prepares and runs the step's operation: the edits go into the model
    // (or a form) and the scratch copy that becomes the intended profile.
    std::optional<bool> _operate(const test::WriteStep &step, Request &request)
    {
        // Returns nullopt when the operation did not start, else what the app reported: true for
        // saved, false for failed.
        AppState &state = *f.state;
        VantorOneModel *one = state.oneModel();
        VantorConnectModel *hub = state.connectModel();
        // step.value indexes four-entry tables below, so it must be 0 to 3; lists of unknown
        // length use v modulo their size instead.
        const int v = step.value;
        // One of the first three Bluetooth keys; it is both the key name and, for the One, the
        // Bluetooth device index.
        const int bt = step.index % 3;
        const QString btKey = VantorConnectModel::bluetoothDeviceKeys.at(bt);
        const int tracer = step.index % int(hub->tracers().size());
        // Builds the escaped path prefix of an output from its position in outputDeviceKeys: a key
        // at index 2 gives the pattern for "outputDevices[2].".
        const auto outputPath = [hub](const QString &key) {
            return QRegularExpression::escape(QStringLiteral("outputDevices[%1].").arg(hub->outputDeviceKeys().indexOf(key)));
        };
        const auto tracerPath = QRegularExpression::escape(QStringLiteral("tracers[%1].").arg(tracer));
        // An edit made to the model and to the copy of the intended values.
        const auto editOne = [&](const std::function<void(VantorOneModel &)> &edit) {
            // The scratch copy gets the edit first, so the intended profile is the model as it
            // stood plus this one edit; only then is the real model edited for the save to send.
            VantorOneModel scratch;
            copySettings(*one, scratch);
            edit(scratch);
            request.intended = settingsProfile(scratch);
            edit(*one);
        };
        // Records the intended profile without touching the model; used alone where the app's own
        // call makes the change, as deleteVantorConnectAction does.
        const auto intendHub = [&](const std::function<void(VantorConnectModel &)> &edit) {
            VantorConnectModel scratch;
            copySettings(*hub, scratch);
            edit(scratch);
            request.intended = settingsProfile(scratch);
        };
        const auto editHub = [&](const std::function<void(VantorConnectModel &)> &edit) {
            intendHub(edit);
            edit(*hub);
        };
        const double durations[] = {50, 75, 100, 200};
        const double doubles[] = {150, 200, 400, 600};

        switch (step.op) {
        case Op::oneGesture: {
            const double speeds[] = {150, 250, 400, 900};
            request.scope = scopeOf(QStringLiteral(R"(gesture\.)"));
            editOne([&](VantorOneModel &m) { m.setGestureSpeed(speeds[v]); });
            return test::runAsync(state.saveVantorOneGesture());
        }
        case Op::oneGestureAdvanced: {
            const QList<PresetThreshold> presets = PresetThreshold::values();
            request.scope = scopeOf(QStringLiteral(R"(gesture\.)"));
            editOne([&](VantorOneModel &m) { m.setGestureSensitivity(presets.at(v % presets.size())); });
            return test::runAsync(state.saveVantorOneGestureAdvanced());
        }
        case Op::oneOutputDurations:
            request.scope = scopeOf(QRegularExpression::escape(QStringLiteral("bluetoothDevices[%1].").arg(bt)));
            editOne([&](VantorOneModel &m) {
                m.setBtSingleClickDuration(bt, durations[v]);
                m.setBtDoubleClickDuration(bt, doubles[v]);
            });
            return test::runAsync(state.saveVantorOneBtAdvanced(bt));
        case Op::oneJack: {
            const double shorts[] = {100, 200, 300, 400};
            const double longs[] = {1000, 1500, 2500, 4000};
            request.scope = scopeOf(QStringLiteral(R"(jack\.)"));
            editOne([&](VantorOneModel &m) {
                m.setJackShortSwitchDuration(shorts[v]);
                m.setJackLongSwitchDuration(longs[v]);
            });
            return test::runAsync(state.saveVantorOneJackDurations());
        }
        // A reset asks for no particular values, so no intended profile is set and any field may
        // change.
        case Op::oneResetDevice:
            request.scope = scopeOf(QStringLiteral("."));
            return test::runAsync(state.resetVantorOneDeviceSettings());
        case Op::hub: {
            const QList<VolumeLevel> levels = VolumeLevel::values();
            request.scope = scopeOf(QStringLiteral(R"(hub\.)"));
            editHub([&](VantorConnectModel &m) { m.setVolumeLevel(levels.at(v % levels.size())); });
            return test::runAsync(state.saveVantorConnectHubSettings());
        }
        case Op::tracerMode: {
            const QList<TracerMode> modes = TracerMode::values();
            request.scope = scopeOf(tracerPath);
            editHub([&](VantorConnectModel &m) {
                TracerConfig t = m.tracers().at(tracer);
                t.mode = modes.at((v + step.index) % modes.size());
                m.setTracer(tracer, t);
            });
            return test::runAsync(state.saveVantorConnectTracerMetadata(tracer));
        }
        case Op::tracerGesture: {
            const double speeds[] = {150, 250, 500, 900};
            request.scope = scopeOf(tracerPath);
            editHub([&](VantorConnectModel &m) {
                TracerConfig t = m.tracers().at(tracer);
                t.gestureSpeed = speeds[v];
                m.setTracer(tracer, t);
            });
            return test::runAsync(state.saveVantorConnectTracerGesture(tracer));
        }
        case Op::tracerRange: {
            const double degrees[] = {10, 20, 35, 60};
            request.scope = scopeOf(tracerPath);
            editHub([&](VantorConnectModel &m) {
                TracerConfig t = m.tracers().at(tracer);
                t.rangeOfMotion.tiltUp = degrees[v];
                t.rangeOfMotion.yawPositive = degrees[(v + 1) % 4];
                m.setTracer(tracer, t);
            });
            return test::runAsync(state.saveVantorConnectTracerProportional(tracer));
        }
        case Op::outputAdvanced: {
            const double speeds[] = {4, 8, 12, 15};
            // Mouse sensitivity is hub-wide, so the scope takes the hub fields as well as the
            // chosen output's.
            request.scope = scopeOf(QStringLiteral(R"(hub\.|)") + outputPath(btKey));
            editHub([&](VantorConnectModel &m) {
                m.setSingleClickDuration(btKey, durations[v]);
                m.setMouseSensitivity(speeds[v]);
            });
            return test::runAsync(state.saveVantorConnectOutputAdvanced(btKey));
        }
        case Op::deadzones: {
            const double axes[] = {0.1, 0.2, 0.4, 0.6};
            request.scope = scopeOf(QStringLiteral(R"(outputDevices\[\d+\]\.deadzones)"));
            // The scratch copy gets the new x dead zone on every Bluetooth output, while the model
            // below is edited on bt1 alone before the save.
            editHub([&](VantorConnectModel &m) {
                for (const QString &key : VantorConnectModel::bluetoothDeviceKeys)
                    test::editOutput(m, key, [&](OutputDeviceConfig &o) { o.deadzones.xAxis = axes[v]; });
            });
            test::editOutput(*hub, QStringLiteral("bt1"), [&](OutputDeviceConfig &o) { o.deadzones.xAxis = axes[v]; });
            return test::runAsync(state.saveVantorConnectDeadzones());
        }
        case Op::invertScroll:
            request.scope = scopeOf(outputPath(btKey));
            editHub([&](VantorConnectModel &m) {
                test::editOutput(m, btKey, [](OutputDeviceConfig &o) { o.invertScroll = !o.invertScroll; });
            });
            return test::runAsync(state.saveVantorConnectOutputDevice(btKey));
        case Op::tracerDetail: {
            // As the tracer screen saves: the gesture group only once the
            // hub took the metadata.
            const QList<TracerMode> modes = TracerMode::values();
            const double speeds[] = {150, 250, 500, 900};
            request.scope = scopeOf(tracerPath);
            editHub([&](VantorConnectModel &m) {
                TracerConfig t = m.tracers().at(tracer);
                t.mode = modes.at((v + step.index + 1) % modes.size());
                t.gestureSpeed = speeds[(v + 1) % 4];
                m.setTracer(tracer, t);
            });
            // && stops at a failed metadata save, so the gesture save is only sent when the hub
            // took the metadata; refusedLaterSaveOfAChain checks the other case, where the second
            // save is refused.
            return test::runAsync(state.saveVantorConnectTracerMetadata(tracer))
                    && test::runAsync(state.saveVantorConnectTracerGesture(tracer));
        }
        case Op::copyActions: {
            using Part = AppState::OutputPart;
            // (bt + 1 + v % 2) % 3 is never bt: with bt 2 and v 1 it is 1, and with v 0 it is 0,
            // so actions are always copied to another output.
            const QString to = VantorConnectModel::bluetoothDeviceKeys.at((bt + 1 + v % 2) % 3);
            // The copy writes the shared dead zones (with every output's
            // scrolling) and the hub-wide values with the first output's.
            request.scope = scopeOf(QStringLiteral(R"(hub\.|outputDevices\[\d+\]\.(deadzones|invertScroll)|)") + outputPath(to)
                                    + QStringLiteral("|") + outputPath(QStringLiteral("bt1")));
            // After the copy, the intended profile gives every Bluetooth output bt1's dead zones,
            // as the saved hub does.
            editHub([&](VantorConnectModel &m) {
                m.copyActionsAndOutputSettings(btKey, to);
                const OutputDeviceDeadzones shared = m.getDeviceActions(QStringLiteral("bt1"))->deadzones;
                for (const QString &key : VantorConnectModel::bluetoothDeviceKeys)
                    test::editOutput(m, key, [&](OutputDeviceConfig &o) { o.deadzones = shared; });
            });
            // The copied switch actions take their keys along.
            if (request.intended) {
                // The codes are built from the model's target actions; a code whose name is one
                // character followed by n goes to keyboardCodes[n - 1] of the target output in the
                // intended profile.
                const Json keys = VantorConnectWriter::_buildKeyboardCodes(hub->getDeviceActions(to)->actions);
                Json &codes = (*request.intended)["outputDevices"][size_t(hub->outputDeviceKeys().indexOf(to))]["keyboardCodes"];
                for (auto it = keys.begin(); it != keys.end(); ++it)
                    codes[size_t(std::stoi(it.key().substr(1)) - 1)] = it.value();
            }
            // Saves the copied mappings, the shared dead zones and the advanced values of the
            // target output in one call.
            return test::runAsync(state.saveVantorConnectOutputParts(to, {Part::mappings, Part::deadzones, Part::advanced}));
        }
        case Op::deleteAction: {
            // step.index picks the output among all output keys, not only the Bluetooth ones.
            const QString key = hub->outputDeviceKeys().at(step.index % hub->outputDeviceKeys().size());
            const QList<ActionConfig> actions = hub->getDeviceActions(key)->actions;
            // An output with no action has nothing to delete; the step counts as not started, so
            // nothing may change.
            if (actions.isEmpty())
                return std::nullopt;
            const QString name = actions.at(v % actions.size()).actionName;
            request.scope = scopeOf(outputPath(key));
            intendHub([&](VantorConnectModel &m) { m.removeAction(key, name); });
            return test::runAsync(state.deleteVantorConnectAction(key, name));
        }
        case Op::resetTracer:
            // Resetting a tracer may also write the shared dead zones, so they are in scope too.
            request.scope = scopeOf(tracerPath + QStringLiteral(R"(|outputDevices\[\d+\]\.deadzones)"));
            return test::runAsync(state.resetVantorConnectTracer(tracer));
        case Op::resetActions: {
            const QString key = hub->outputDeviceKeys().at(step.index % hub->outputDeviceKeys().size());
            request.scope = scopeOf(QStringLiteral(R"(hub\.|)") + outputPath(key));
            return test::runAsync(state.resetVantorConnectActions(key));
        }
        case Op::resetDevice:
            request.scope = scopeOf(QStringLiteral("."));
            return test::runAsync(state.resetVantorConnectDeviceSettings());
        case Op::applyProfile:
        case Op::restoreBackup:
            return _applyProfile(step, request);
        case Op::trialSave:
            return _trySave(step, request);
        case Op::appRestart:
            // The restart itself is handled at the top of _step, before any link, and never
            // reaches _operate.
            return std::nullopt; // in _step, before the link
        case Op::trialKeep:
        case Op::trialRevertNow:
        case Op::trialTimeOut:
            return _endTrial(step, request);
        }
        return std::nullopt;
    }

    // A save the settings screens try first: the model changes after the
    // trial noted the device's values.
    std::optional<bool> _trySave(const test::WriteStep &step, Request &request)
    {
        // Unlike the plain saves, the model is changed only inside the callback handed to
        // tryWrite; level and speed are captured by value and the state by reference, so the
        // callback reads the same state this Run holds.
        AppState &state = *f.state;
        SettingsTrial *trial = state.settingsTrial();
        if (step.isConnect()) {
            // VolumeLevel values are picked modulo their count, while the One's gesture speed
            // indexes a four-entry table directly.
            const VolumeLevel level = VolumeLevel::values().at(step.value % VolumeLevel::values().size());
            request.scope = scopeOf(QStringLiteral(R"(hub\.)"));
            VantorConnectModel scratch;
            copySettings(*state.connectModel(), scratch);
            scratch.setVolumeLevel(level);
            request.intended = settingsProfile(scratch);
            return test::runAsync(trial->tryWrite(true, QStringLiteral("hub settings"), [&state, level] {
                state.connectModel()->setVolumeLevel(level);
                return state.saveVantorConnectHubSettings();
            }));
        }
        const double speeds[] = {150, 250, 400, 900};
        const double speed = speeds[step.value];
        request.scope = scopeOf(QStringLiteral(R"(gesture\.)"));
        VantorOneModel scratch;
        copySettings(*state.oneModel(), scratch);
        scratch.setGestureSpeed(speed);
        request.intended = settingsProfile(scratch);
        return test::runAsync(trial->tryWrite(false, QStringLiteral("gesture settings"), [&state, speed] {
            state.oneModel()->setGestureSpeed(speed);
            return state.saveVantorOneGesture();
        }));
    }

    // Keeps or reverts the running trial of the linked device.
    std::optional<bool> _endTrial(const test::WriteStep &step, Request &request)
    {
        // Only a trial of the device that is linked now can be ended; otherwise the step counts as
        // not started.
        SettingsTrial *trial = f.state->settingsTrial();
        if (!_trialOfLinked())
            return std::nullopt;
        // The scope is the fields the trial may put back; with none, "$^" matches no non-empty
        // path, so no change is allowed.
        request.scope = _triedScope().value_or(scopeOf(QStringLiteral("$^")));
        switch (step.op) {
        case Op::trialKeep:
            trial->keep();
            return true;
        case Op::trialRevertNow:
            return test::runAsync(trial->revert());
        default:
            // The time-out case moves the trial's clock one second past its length and ticks once,
            // which should start the revert.
            now = now.addSecs(trial->trialSeconds() + 1);
            trial->tick();
            // Waits up to 5 s for the revert to leave the Reverting state; if it never does, the
            // step reports failure.
            if (!QTest::qWaitFor([trial] { return trial->state() != SettingsTrial::Reverting; }, 5000))
                return false;
            // Put back now; a revert the lost link stopped waits for the next link.
            return trial->state() == SettingsTrial::Idle && trial->notice() == SettingsTrial::Restored;
        }
    }

    // The running (or unreverted) trial, when it is of the linked device.
    bool _trialOfLinked() const
    {
        const auto &record = f.state->settingsTrial()->record();
        // A record alone is not enough: the app must be linked, and linked to the device the
        // record names.
        return record && f.state->isConnected() && record->deviceName == f.state->connectedDeviceName();
    }

    // The fields the trial of the linked device may put back, or of a
    // record left on disk that the next link reverts.
    std::optional<QRegularExpression> _triedScope() const
    {
        QStringList fields;
        // Fields come from the trial in memory and from the records stored on disk for both
        // devices, each looked up by kind and the model's serial number.
        if (const auto &record = f.state->settingsTrial()->record())
            fields << record->changedFields;
        for (const bool connect : {false, true}) {
            const qint64 serial = connect ? f.state->connectModel()->serialNumber() : f.state->oneModel()->serialNumber();
            const auto onDisk = TrialRecordStore(f.state->backupStore()).read(connect ? QStringLiteral("Connect") : QStringLiteral("One"), serial);
            if (onDisk.record)
                fields << onDisk.record->changedFields;
        }
        if (fields.isEmpty())
            return std::nullopt;
        // Each field is escaped and matched as a prefix: the field "hub.volumeLevel" becomes
        // "^(hub\.volumeLevel)".
        for (QString &field : fields)
            field = QRegularExpression::escape(field);
        return scopeOf(fields.join(QLatin1Char('|')));
    }

    std::optional<bool> _applyProfile(const test::WriteStep &step, Request &request)
    {
        const bool connect = step.isConnect();
        // Applying a whole profile may change any field; what it may change it to is checked
        // against the intended profile.
        request.scope = scopeOf(QStringLiteral("."));
        QString path;
        if (step.op == Op::restoreBackup) {
            const QList<BackupEntry> entries = f.state->deviceBackups(connect);
            if (entries.isEmpty())
                return std::nullopt;
            // With no backup of that device the step did not start; otherwise step.value picks an
            // entry modulo their count.
            path = entries.at(step.value % entries.size()).filePath;
        } else {
            Json profile = _modelProfile(connect);
            const double values[] = {150, 250, 400, 900};
            if (connect) {
                // Values 0 to 3 give sensitivities 4, 7, 10 and 13; the tracer is picked by
                // step.index modulo 4.
                profile["hub"]["mouseSensitivity"] = 4 + 3 * step.value;
                profile["tracers"][size_t(step.index % 4)]["gestureSpeed"] = values[step.value];
            } else {
                profile["gesture"]["gestureSpeed"] = values[step.value];
                // 100 * (1 + (v + 1) % 4) gives 200, 300, 400 and 100 ms for values 0 to 3, so the
                // duration always moves through all four in turn.
                profile["jack"]["jackShortSwitchDuration"] = 100 * (1 + (step.value + 1) % 4);
            }
            // The profile file is rewritten in the Run's own folder on every such step.
            path = files.filePath(QStringLiteral("profile.json"));
            QFile file(path);
            // A failed write throws; _step turns the message into a broken rule.
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(profile.dump(2))) < 0)
                throw std::runtime_error("cannot write the profile file");
        }
        const std::shared_ptr<ProfileChanges> changes = f.state->readProfileChanges(connect, path);
        // The intended values are whatever the app itself read as the target of the profile, so
        // the check is that the device ends up holding them.
        request.intended = connect ? settingsProfile(*changes->connectTarget) : settingsProfile(*changes->oneTarget);
        const ProfileApplyResult result = test::runAsync(f.state->applyProfileChanges(changes, QStringLiteral("before importing")));
        // A profile the app declined to start counts as not started, so nothing may change on
        // either check.
        if (!result.started)
            return std::nullopt;
        return result.ok();
    }

    // A trial ends on the device it runs on.
    bool _isConnectStep(const test::WriteStep &step) const
    {
        const auto &record = f.state->settingsTrial()->record();
        // A trial-ending step goes to the device the record is of, whatever device the step itself
        // names; without a record it follows the step.
        if (record && (step.op == Op::trialKeep || step.op == Op::trialRevertNow || step.op == Op::trialTimeOut))
            return record->kind == QLatin1String("Connect");
        return step.isConnect();
    }

    QString _step(const test::WriteStep &step)
    {
        // A restart checks no rule by itself; the next step relinks and compares model and device
        // again.
        if (step.op == Op::appRestart) {
            _restart();
            return {};
        }
        const bool connect = _isConnectStep(step);
        const QString name = connect ? connectName : oneName;
        // Linking happens before the snapshot below, so the snapshot and model are both those of
        // the linked device.
        if (const QString broken = _link(name); !broken.isEmpty())
            return broken;
        sim::SimulatedDevice *device = f.device(name);
        const Json deviceBefore = test::storedProfile(device);
        // The model must already match the device before the step; otherwise a later difference
        // could not be charged to this step.
        if (const QStringList differences = test::heldDifferences(device, deviceBefore, _modelProfile(connect)); !differences.isEmpty())
            return QStringLiteral("before the step, the model differs from the device (device -> model):\n    ")
                    + differences.join(QStringLiteral("\n    "));

        // A trial not kept is reverted when its device links again, which
        // a step cut short by a lost link does: its fields may go back.
        const std::optional<QRegularExpression> tried = _triedScope();
        // Computed before the operation, since ending or starting a trial may change the record it
        // reads.
        const auto mayGoBack = [&tried](const QString &path) { return tried && tried->match(path).hasMatch(); };
        Request request;
        std::optional<bool> reported;
        bool fatal = false;
        QString error;
        // Faults go in just before the operation runs, so the linking above never meets them.
        _inject(device, step);
        try {
            reported = _operate(step, request);
        } catch (const ProfileError &e) {
            // A refused profile is a broken rule in itself, since the steps only build profiles
            // from valid model values and stored backups.
            error = QStringLiteral("a profile was refused: %1").arg(e.message());
        } catch (const VantorError &) {
            // A transport or device error reaching here counts as a reported failure, and the
            // usual checks still run.
            reported = false; // a transport or device error passed on: a failure
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        // Read before the reset on the next line, which clears every fault so relinking and later
        // steps run without them.
        fatal = fatalFaultStruck(device, step);
        device->faults() = sim::SimFaults{};
        if (!error.isEmpty())
            return error;
        // A lost link is linked again here, so the comparison below is against the model the app
        // reads back from the device.
        if (!f.state->isConnected()) {
            // The link went: the app reads the device again on the next link.
            if (const QString broken = _link(name); !broken.isEmpty())
                return broken;
        }

        const Json deviceAfter = test::storedProfile(device);
        const QStringList differences = test::heldDifferences(device, deviceAfter, _modelProfile(connect));
        if (!differences.isEmpty())
            return QStringLiteral("the model differs from the device (device -> model):\n    ") + differences.join(QStringLiteral("\n    "));
        // A fault that made the write impossible must not leave the step reported as saved.
        if (fatal && reported.value_or(false))
            return QStringLiteral("reported as saved although the fault struck a write");
        if (const QString history = test::historyDiffersFromDevice(*f.state, connect, device, deviceAfter); !history.isEmpty())
            return history;

        // The paths where the device, after keepHeld has adjusted both profiles, does not hold the
        // asked value.
        QSet<QString> notAsAsked;
        if (request.intended) {
            Json intended = *request.intended;
            Json held = deviceAfter;
            test::keepHeld(device, held, intended);
            for (const ProfileFieldChange &change : settingChanges(intended, held))
                notAsAsked.insert(change.path);
        }
        // A write stopped part way may leave an output with some of the
        // asked actions: each action it holds must be one it held before or
        // one that was asked for, its switch key included.
        static const QRegularExpression actionPath(QStringLiteral(R"(^outputDevices\[(\d+)\]\.actions\b)"));
        // Exact action paths are left to this check, since a stopped write may leave an output
        // holding only some of the asked actions.
        if (request.intended && deviceAfter.contains("outputDevices")) {
            // An action as the hub maps it: whether it is active follows
            // its tracer's mode, which the same write may have changed.
            const auto actionsOf = [](const Json &profile, size_t i) {
                // Returns an empty list when the profile has no outputDevices or fewer than i + 1
                // outputs, so a missing output never matches or fails by itself.
                const Json outputs = profile.value("outputDevices", Json::array());
                Json actions = i < outputs.size() ? outputs[i].value("actions", Json::array()) : Json::array();
                for (Json &action : actions)
                    action.erase("active");
                return actions;
            };
            const Json &outputs = deviceAfter["outputDevices"];
            for (size_t i = 0; i < outputs.size(); ++i) {
                const Json asked = actionsOf(*request.intended, i);
                const Json before = actionsOf(deviceBefore, i);
                for (const Json &action : actionsOf(deviceAfter, i)) {
                    // Each action is compared as a whole JSON value, with "active" removed,
                    // against the same output's actions before the step and in the intended
                    // profile.
                    const auto among = [&action](const Json &list) { return std::find(list.begin(), list.end(), action) != list.end(); };
                    if (!among(before) && !among(asked))
                        return QStringLiteral("outputDevices[%1] holds the action %2, which was neither there nor asked for")
                                .arg(i)
                                .arg(QString::fromStdString(action.dump()));
                }
            }
        }
        // Every field the step changed on the device is checked in turn; a field its trial may put
        // back is skipped.
        for (const ProfileFieldChange &change : settingChanges(deviceBefore, deviceAfter)) {
            if (mayGoBack(change.path))
                continue;
            // nullopt from _operate means not started, so any change at all is a broken rule.
            if (!reported.has_value())
                return QStringLiteral("%1 changed by an operation that did not start").arg(change.path);
            if (!request.scope.match(change.path).hasMatch())
                return QStringLiteral("%1 changed, which the operation does not write").arg(change.path);
            // Action paths are skipped here because the check above already judged each action the
            // output holds.
            if (notAsAsked.contains(change.path) && !actionPath.match(change.path).hasMatch())
                return QStringLiteral("%1 changed to %2, which was not asked for")
                        .arg(change.path, QString::fromStdString(change.after.dump()));
        }
        // Only a step reported as saved must have all of its in-scope fields as asked; a failed or
        // partial write may leave some as they were.
        if (reported.value_or(false)) {
            for (const QString &path : std::as_const(notAsAsked)) {
                if (request.scope.match(path).hasMatch() && !mayGoBack(path))
                    return QStringLiteral("reported as saved, but the device's %1 is not what was asked").arg(path);
            }
        }
        return {};
    }

    // Backups and profile files live in their own temporary folders, removed when the Run is
    // destroyed.
    QTemporaryDir backups;
    QTemporaryDir files;
    // The clock the settings trial reads; it starts at the real time and moves only when _endTrial
    // moves it.
    QDateTime now = QDateTime::currentDateTimeUtc();
    test::AppStateFixture f;
};

struct Failure {
    // The 0-based index of the step that broke a rule; -1 when none did.
    int failedAt = -1;
    QString broken;
};

Failure runSteps(const QList<test::WriteStep> &steps)
{
    // A fresh Run for every call, so a shrink attempt never inherits devices or files from an
    // earlier attempt.
    Run run;
    Failure failure;
    failure.broken = run.run(steps, &failure.failedAt);
    return failure;
}

// The shortest list of the steps that still breaks a rule: steps are left
// out one at a time as long as the rest still fails.
QList<test::WriteStep> shrink(QList<test::WriteStep> steps, Failure &failure)
{
    // Steps after the failing one are dropped first, since they never ran.
    steps = steps.mid(0, failure.failedAt + 1);
    QElapsedTimer clock;
    clock.start();
    // Shrinking stops after two minutes and keeps the shortest list found by then.
    for (qsizetype i = 0; i < steps.size() && clock.elapsed() < 120000;) {
        QList<test::WriteStep> shorter = steps;
        shorter.removeAt(i);
        const Failure again = runSteps(shorter);
        // When the shorter list still fails, it is cut at its own failing step and i stays, so the
        // step that moved into position i is tried next; for 10 steps failing at index 6, seven
        // are kept, and if removing the first still fails at index 3, only four remain.
        if (!again.broken.isEmpty()) {
            steps = shorter.mid(0, again.failedAt + 1);
            failure = again;
        } else {
            ++i;
        }
    }
    return steps;
}

} // namespace

namespace {

struct SeedRange {
    quint64 from = 0;
    quint64 to = 0;
};

// VANTOR_MBT_SEEDS as "FROM-TO" (or one seed); nothing when unset or unusable.
std::optional<SeedRange> sweptSeeds()
{
    // "3-7" gives 3 to 7, "5" gives 5 to 5 since both bounds read the one part; a third part, a
    // non-number or a reversed range gives nothing.
    const QStringList bounds = qEnvironmentVariable("VANTOR_MBT_SEEDS").split(QLatin1Char('-'));
    bool fromOk = false, toOk = false;
    const quint64 from = bounds.value(0).toULongLong(&fromOk);
    const quint64 to = bounds.value(bounds.size() > 1 ? 1 : 0).toULongLong(&toOk);
    if (bounds.size() > 2 || !fromOk || !toOk || to < from)
        return std::nullopt;
    return SeedRange{from, to};
}

int sweepJobs()
{
    // Unset gives 8; a value of 0 or one that is not a number gives 1, which marks a sweep's own
    // child process.
    return qEnvironmentVariableIsSet("VANTOR_MBT_JOBS") ? qMax(1, qEnvironmentVariableIntValue("VANTOR_MBT_JOBS")) : 8;
}

int stepCount()
{
    // Unset gives 60; a value that is not a number gives 0 steps.
    return qEnvironmentVariableIsSet("VANTOR_MBT_STEPS") ? qEnvironmentVariableIntValue("VANTOR_MBT_STEPS") : 60;
}

} // namespace

class TestModelBased : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomWritesKeepTheModelAtTheDevice_data();
    void randomWritesKeepTheModelAtTheDevice();
    void refusedLaterSaveOfAChain();
    void sweep();
};

void TestModelBased::randomWritesKeepTheModelAtTheDevice_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("trials");
    const int steps = stepCount();
    // A sweep runs its seeds only where sweepJobs is 1, which the parent sets for each child; the
    // parent itself adds no rows and starts the children in sweep().
    if (const auto range = sweptSeeds()) {
        // A sweep's own process runs its share; the first process only
        // starts them (sweep()).
        if (sweepJobs() == 1) {
            for (quint64 seed = range->from; seed <= range->to; ++seed)
                QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << steps << true;
        }
        return;
    }
    // One seed from VANTOR_MBT_SEED is run alone, with trials on.
    if (qEnvironmentVariableIsSet("VANTOR_MBT_SEED")) {
        const quint64 seed = qEnvironmentVariable("VANTOR_MBT_SEED").toULongLong();
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << steps << true;
        return;
    }
    // Without either setting: seeds 1 to 3 with the full step count, then the fixed seeds below
    // with their short counts and trials off.
    for (const quint64 seed : {1u, 2u, 3u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << steps << true;
    // Seeds that found faults, with the steps they needed.
    const std::pair<quint64, int> found[] = {{1527, 1}, {2063, 10}, {2150, 10}, {3072, 10}};
    for (const auto &[seed, count] : found)
        QTest::newRow(qPrintable(QStringLiteral("seed %1, %2 steps").arg(seed).arg(count))) << seed << count << false;
}

void TestModelBased::randomWritesKeepTheModelAtTheDevice()
{
    QFETCH(quint64, seed);
    QFETCH(int, count);
    QFETCH(bool, trials);
    // generateSteps turns the same seed, count and trials flag into the same steps, so the message
    // below lets the run be repeated.
    const QList<test::WriteStep> steps = test::generateSteps(seed, count, trials);
    Failure failure = runSteps(steps);
    if (failure.broken.isEmpty())
        return;
    // shrink also updates failure, so the step number and message printed are those of the
    // shortest failing list.
    const QList<test::WriteStep> shortest = shrink(steps, failure);
    QStringList lines;
    for (qsizetype i = 0; i < shortest.size(); ++i)
        lines << QStringLiteral("  %1. %2").arg(i + 1).arg(shortest[i].text());
    // Step numbers are printed from 1, so failedAt is shifted by one.
    QFAIL(qPrintable(QStringLiteral("seed %1 (VANTOR_MBT_SEED=%1 VANTOR_MBT_STEPS=%2) broke a rule at step %3:\n  %4\n"
                                    "shortest failing steps:\n%5")
                             .arg(seed)
                             .arg(count)
                             .arg(failure.failedAt + 1)
                             .arg(failure.broken, lines.join('\n'))));
}

// The tracer screen's second save refused after the first was taken: only
// what the first carried may stay in the model.
void TestModelBased::refusedLaterSaveOfAChain()
{
    // Index 1 picks tracer 1 (modulo the tracer count); faultAt 1 lets the metadata request
    // through and refuses the next one, the gesture save.
    test::WriteStep step;
    step.op = Op::tracerDetail;
    step.index = 1;
    step.fault = Fault::refused;
    step.faultAt = 1;
    const Failure failure = runSteps({step});
    QVERIFY2(failure.broken.isEmpty(), qPrintable(failure.broken));
}

// The seeds of VANTOR_MBT_SEEDS, split among processes of this test.
void TestModelBased::sweep()
{
    const auto range = sweptSeeds();
    const int jobs = sweepJobs();
    // Runs only in a parent with a valid range and more than one job; children have jobs set to 1
    // and skip.
    if (!range || jobs == 1)
        QSKIP("no sweep asked for (VANTOR_MBT_SEEDS=FROM-TO)");
    const quint64 seeds = range->to - range->from + 1;
    // The ceiling of seeds / jobs: 100 seeds over 8 jobs gives shares of 13, so the children take
    // 1-13, 14-26 and so on to 92-100, eight in all.
    const quint64 share = (seeds + quint64(jobs) - 1) / quint64(jobs);
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (quint64 from = range->from; from <= range->to; from += share) {
        const quint64 to = qMin(range->to, from + share - 1);
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Each child gets its own range and one job, so its data function lists its seeds and its
        // own sweep skips; the single-seed setting is removed so it never reaches a child.
        environment.insert(QStringLiteral("VANTOR_MBT_SEEDS"), QStringLiteral("%1-%2").arg(from).arg(to));
        environment.insert(QStringLiteral("VANTOR_MBT_JOBS"), QStringLiteral("1"));
        environment.remove(QStringLiteral("VANTOR_MBT_SEED"));
        process->setProcessEnvironment(environment);
        // Standard output and errors are merged so the failure text of a child is found in one
        // stream.
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("tst_model_based"), QStringLiteral("randomWritesKeepTheModelAtTheDevice")});
        processes.push_back(std::move(process));
    }
    QStringList failures;
    int crashed = 0;
    for (const auto &process : processes) {
        // All children run at once and are waited for in start order, with no time limit.
        process->waitForFinished(-1);
        const QString output = QString::fromUtf8(process->readAll());
        // A failure's message runs from its "FAIL!" line to its "Loc:" line.
        static const QRegularExpression failure(QStringLiteral(R"(FAIL!  : .*?\n(.*?)\n\s*Loc:)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        for (auto it = failure.globalMatch(output); it.hasNext();)
            failures << it.next().captured(0).section(QLatin1Char('\n'), 0, -2);
        // A child that crashed reports no FAIL lines, so the last 2000 characters of its output
        // are kept instead and counted apart.
        if (process->exitStatus() != QProcess::NormalExit) {
            ++crashed;
            failures << QStringLiteral("a sweep process crashed; its output ends:\n") + output.right(2000);
        }
    }
    const double seconds = double(clock.elapsed()) / 1000;
    // The failing count excludes crash entries; the rate is all swept seeds divided by the wall
    // time of the whole sweep.
    std::printf("swept seeds %llu-%llu x %d steps in %d processes: %.1f s, %.2f seeds per second, %lld failing%s\n",
                static_cast<unsigned long long>(range->from), static_cast<unsigned long long>(range->to), stepCount(), jobs,
                seconds, double(seeds) / seconds, static_cast<long long>(failures.size() - crashed),
                crashed ? " (and a crash)" : "");
    for (const QString &text : std::as_const(failures))
        std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
    // Every failure found, crashes included, fails this test once, after all of them were printed.
    QVERIFY2(failures.isEmpty(), "some seeds broke a rule (above)");
}

VANTOR_TEST_GUILESS_MAIN(TestModelBased)
#include "tst_model_based.moc"
