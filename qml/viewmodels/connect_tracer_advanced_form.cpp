/*
 * Draft for one tracer's gesture thresholds (motion type and preset) and the six dead-zone
 * percentages shared by the Bluetooth outputs. Fields load from the connect model, the tracer by
 * name and the dead zones from "bt1", and have no writer: _saveAdvanced compares edited with saved
 * values, writes only the changed groups into the model and to the hub, and rolls the model back
 * on failure or exception. Percent fields meet their place in OutputDeviceDeadzones by position,
 * so percentFields() and percentPlaces() must keep one order. A factory reset runs in the state's
 * write turn as a trial write, then reloads.
 */
#include "connect_tracer_advanced_form.h"

#include <QCoreApplication>

#include <cmath>
#include <exception>

#include <QLoggingCategory>

#include "connect_tracer_values.h"

Q_LOGGING_CATEGORY(lcTracerAdvanced, "vantor.traceradvanced", QtWarningMsg)

namespace vantor {

namespace {

const QString bt1 = QStringLiteral("bt1");

// Rounds half away from zero: 0.125 gives 13 and -0.125 gives -13.
int percentOf(double fraction)
{
    return int(std::lround(fraction * 100));
}

// How each percentage sits in the deadzones: read as a whole percentage, and
// written back from one.
struct PercentPlace {
    int (*read)(const OutputDeviceDeadzones &);
    void (*write)(OutputDeviceDeadzones &, int);
};

// Makes room for the two elements of a centre list that holds fewer.
void fillPair(QList<double> &pair, double first, double second)
{
    // A list of two or more is left alone; a shorter one is replaced by the two current readings
    // passed in, so the side not being written keeps what its getter reported.
    if (pair.size() < 2)
        pair = {first, second};
}

const QList<PercentPlace> &percentPlaces()
{
    // Up and left read as the negated upDeadzone() and leftDeadzone() and are stored negative:
    // writing 12 puts -0.12 into yCenter[0] or xCenter[0].
    static const QList<PercentPlace> places{
        {[](const OutputDeviceDeadzones &d) { return percentOf(-d.upDeadzone()); },
         [](OutputDeviceDeadzones &d, int v) { fillPair(d.yCenter, d.upDeadzone(), d.downDeadzone()); d.yCenter[0] = -v / 100.0; }},
        {[](const OutputDeviceDeadzones &d) { return percentOf(d.downDeadzone()); },
         [](OutputDeviceDeadzones &d, int v) { fillPair(d.yCenter, d.upDeadzone(), d.downDeadzone()); d.yCenter[1] = v / 100.0; }},
        {[](const OutputDeviceDeadzones &d) { return percentOf(-d.leftDeadzone()); },
         [](OutputDeviceDeadzones &d, int v) { fillPair(d.xCenter, d.leftDeadzone(), d.rightDeadzone()); d.xCenter[0] = -v / 100.0; }},
        {[](const OutputDeviceDeadzones &d) { return percentOf(d.rightDeadzone()); },
         [](OutputDeviceDeadzones &d, int v) { fillPair(d.xCenter, d.leftDeadzone(), d.rightDeadzone()); d.xCenter[1] = v / 100.0; }},
        {[](const OutputDeviceDeadzones &d) { return percentOf(d.xAxis); },
         [](OutputDeviceDeadzones &d, int v) { d.xAxis = v / 100.0; }},
        {[](const OutputDeviceDeadzones &d) { return percentOf(d.yAxis); },
         [](OutputDeviceDeadzones &d, int v) { d.yAxis = v / 100.0; }},
    };
    return places;
}

// The shared deadzones as the screen shows them: those of "bt1".
OutputDeviceDeadzones sharedDeadzones(const VantorConnectModel &model)
{
    // Without a "bt1" output the screen shows default dead zones.
    const OutputDeviceConfig *output = model.getDeviceActions(bt1);
    return output ? output->deadzones : OutputDeviceDeadzones{};
}

void setGestureThresholds(VantorConnectModel &model, const QString &name, int motionType, int preset)
{
    model.updateTracer(name, [&](TracerConfig &tracer) {
        // value() with a default leaves the tracer's current setting when the index is out of
        // range.
        tracer.motionType = MotionType::values().value(motionType, tracer.motionType);
        tracer.presetThreshold = PresetThreshold::values().value(preset, tracer.presetThreshold);
    });
}

} // namespace

ConnectTracerAdvancedForm::ConnectTracerAdvancedForm(QObject *parent) : SettingsDraft(parent)
{
    // The save writes the model itself: only what the user changed.
    const Writer none;
    addField(
        motionTypeField, MotionType(MotionType::auto_).index(),
        [this](AppState &state) {
            const TracerConfig *tracer = state.connectModel()->getTracer(m_tracerName);
            // An unknown tracer loads the same defaults the field starts with.
            return tracer ? tracer->motionType.index() : MotionType(MotionType::auto_).index();
        },
        none);
    addField(
        presetField, PresetThreshold(PresetThreshold::medium).index(),
        [this](AppState &state) {
            const TracerConfig *tracer = state.connectModel()->getTracer(m_tracerName);
            return tracer ? tracer->presetThreshold.index() : PresetThreshold(PresetThreshold::medium).index();
        },
        none);
    const QStringList fields = percentFields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // fields[i] is read and written through percentPlaces().at(i), so both lists need the same
        // length and order; the initial value is what default dead zones read as.
        const PercentPlace place = percentPlaces().at(i);
        addField(fields[i], place.read(OutputDeviceDeadzones{}),
                 [place](AppState &state) { return place.read(sharedDeadzones(*state.connectModel())); }, none);
    }
    setTriedFirst(true, QStringLiteral("advanced tracer settings"));
    // Current and saved values are captured when the save starts and passed by value, so later
    // edits do not change what this save compares.
    setSaveOperation([this](AppState &state) { return _saveAdvanced(state, m_tracerName, _edit(false), _edit(true)); });

    // On each new AppState the old connection is dropped and connectSettingsChanged is forwarded
    // as tracerChanged; setTracerName then recomputes the index and reloads against the new state.
    connect(this, &SettingsDraft::appStateChanged, this, [this] {
        disconnect(m_following);
        if (appState())
            m_following = connect(appState(), &AppState::connectSettingsChanged, this, &ConnectTracerAdvancedForm::tracerChanged);
        setTracerName(m_tracerName);
    });
}

QStringList ConnectTracerAdvancedForm::percentFields()
{
    return {tiltUpField, tiltDownField, tiltLeftField, tiltRightField, upDownAxialField, leftRightAxialField};
}

void ConnectTracerAdvancedForm::setTracerName(const QString &name)
{
    m_tracerName = name;
    // -1 without an AppState or when no tracer has that name.
    m_tracerIndex = appState() ? connect_tracer::tracerIndex(*appState()->connectModel(), name) : -1;
    reload();
    Q_EMIT tracerChanged();
}

TracerMode ConnectTracerAdvancedForm::_mode() const
{
    const TracerConfig *tracer = appState() ? appState()->connectModel()->getTracer(m_tracerName) : nullptr;
    // A missing state or tracer counts as off, so showDeadzones and showGesture both give false.
    return tracer ? tracer->mode : TracerMode::off;
}

bool ConnectTracerAdvancedForm::showDeadzones() const
{
    const TracerMode mode = _mode();
    return mode == TracerMode(TracerMode::proportional) || mode == TracerMode(TracerMode::proportionalAndGesture);
}

bool ConnectTracerAdvancedForm::showGesture() const
{
    const TracerMode mode = _mode();
    return mode == TracerMode(TracerMode::gesture) || mode == TracerMode(TracerMode::proportionalAndGesture);
}

QStringList ConnectTracerAdvancedForm::motionTypeNames()
{
    return connect_tracer::namesOf<MotionType>();
}

QStringList ConnectTracerAdvancedForm::presetNames()
{
    return connect_tracer::namesOf<PresetThreshold>();
}

QVariantMap ConnectTracerAdvancedForm::percentTexts() const
{
    QVariantMap texts;
    for (const QString &name : percentFields())
        texts.insert(name, QCoreApplication::translate("TracerValues", "%1 %").arg(value(name).toInt()));
    return texts;
}

bool ConnectTracerAdvancedForm::hasGestureChanges() const
{
    return isChanged(motionTypeField) || isChanged(presetField);
}

bool ConnectTracerAdvancedForm::hasDeadzoneChanges() const
{
    for (const QString &name : percentFields()) {
        if (isChanged(name))
            return true;
    }
    return false;
}

void ConnectTracerAdvancedForm::step(const QString &field, int direction)
{
    // Only the sign of direction counts: each call moves one percentStep.
    if (!percentFields().contains(field) || direction == 0)
        return;
    const int percent = value(field).toInt();
    const double stepped = connect_tracer::steppedValue(percent, direction > 0 ? percentStep : -percentStep,
                                                        percentMinimum, percentMaximum);
    // The value is set only when the bounded step actually moved it, so stepping at a bound leaves
    // the field as it is.
    if (int(stepped) != percent)
        setValue(field, int(stepped));
}

void ConnectTracerAdvancedForm::setFromSlider(const QString &field, double percent)
{
    // Rounded to whole percentages (12.5 becomes 13); no bounds are applied here.
    if (percentFields().contains(field))
        setValue(field, int(std::lround(percent)));
}

ConnectTracerAdvancedForm::Edit ConnectTracerAdvancedForm::_edit(bool saved) const
{
    const auto get = [this, saved](const QString &name) { return (saved ? savedValue(name) : value(name)).toInt(); };
    // Percents are appended in percentFields() order, the index _saveAdvanced uses with
    // percentPlaces().
    Edit edit{get(motionTypeField), get(presetField), {}};
    for (const QString &name : percentFields())
        edit.percents.append(get(name));
    return edit;
}

QCoro::Task<bool> ConnectTracerAdvancedForm::_saveAdvanced(AppState &state, QString name, Edit edited, Edit stored)
{
    VantorConnectModel &model = *state.connectModel();
    // Each group is written only when its own values differ, so an unchanged group costs no hub
    // write.
    const bool gestureChanged = edited.motionType != stored.motionType || edited.preset != stored.preset;
    const bool deadzonesChanged = edited.percents != stored.percents;
    // What the outputs held, for a failure.
    QList<std::pair<QString, OutputDeviceDeadzones>> heldDeadzones;
    // Only outputs present now are recorded; these same outputs receive the new dead zones and get
    // these values back on rollback.
    for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
        if (const OutputDeviceConfig *output = model.getDeviceActions(key))
            heldDeadzones.append({key, output->deadzones});
    }
    const auto rollBack = [&] {
        // Thresholds always go back to the stored values; dead zones only when this save changed
        // them.
        setGestureThresholds(model, name, stored.motionType, stored.preset);
        if (!deadzonesChanged)
            return;
        for (const auto &[key, deadzones] : heldDeadzones) {
            OutputDeviceConfig output = *model.getDeviceActions(key);
            output.deadzones = deadzones;
            model.setOutputDevice(key, output);
        }
    };

    bool ok = true;
    try {
        if (gestureChanged) {
            setGestureThresholds(model, name, edited.motionType, edited.preset);
            const int index = connect_tracer::tracerIndex(model, name);
            // An unknown tracer fails the gesture step without a hub write; ok false then skips
            // the dead zones and triggers rollback.
            ok = index >= 0 && co_await state.saveVantorConnectTracerGesture(index);
        }
        if (ok && deadzonesChanged) {
            // Only the percentages the user changed; the others keep their exact values.
            OutputDeviceDeadzones shared = sharedDeadzones(model);
            // Starts from bt1's current dead zones: if only tilt up went from 10 to 15, yCenter[0]
            // becomes -0.15 and every other value keeps its exact fraction instead of being
            // rounded through a percentage.
            for (qsizetype i = 0; i < edited.percents.size(); ++i) {
                if (edited.percents[i] != stored.percents[i])
                    percentPlaces().at(i).write(shared, edited.percents[i]);
            }
            // One shared set goes to every recorded output, then a single hub write carries the
            // dead zones of all of them.
            for (const auto &held : heldDeadzones) {
                OutputDeviceConfig output = *model.getDeviceActions(held.first);
                output.deadzones = shared;
                model.setOutputDevice(held.first, output);
            }
            ok = co_await state.saveVantorConnectDeadzones();
        }
    } catch (...) {
        // The model is rolled back before the exception reaches the caller.
        rollBack();
        throw;
    }
    if (!ok)
        rollBack();
    co_return ok;
}

void ConnectTracerAdvancedForm::_setResetting(bool resetting)
{
    if (m_isResetting == resetting)
        return;
    m_isResetting = resetting;
    Q_EMIT isResettingChanged();
}

QCoro::QmlTask ConnectTracerAdvancedForm::resetTracer()
{
    return outcomeForQml(resetTracerSettings());
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectTracerAdvancedForm::resetTracerSettings()
{
    // A missing state, a reset already running or an unknown tracer is refused without touching
    // the device.
    if (!appState() || m_isResetting)
        return refused();
    const int index = connect_tracer::tracerIndex(*appState()->connectModel(), m_tracerName);
    if (index < 0)
        return refused();
    // this becomes a QPointer so the coroutine can see the form destroyed while it waits.
    return _runReset(this, appState(), index);
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectTracerAdvancedForm::_runReset(QPointer<ConnectTracerAdvancedForm> self,
                                                                             QPointer<AppState> state, int index)
{
    self->_setResetting(true);
    bool ok = false;
    try {
        // Named locals: g++ 12 mishandles temporaries with destructors in a co_await.
        const QString change = QStringLiteral("tracer reset");
        const std::function<QCoro::Task<bool>()> reset = [state, index] { return state->resetVantorConnectTracer(index); };
        // In its own turn: the backup and the trial's record hold what the
        // device holds, not a write half-way.
        const std::function<QCoro::Task<bool>()> tried = [state, change, reset] {
            return state->settingsTrial()->tryWrite(true, change, reset);
        };
        // ok stays false when the awaited call throws; the error is logged instead of passed on.
        ok = co_await state->runInWriteTurn(true, tried);
    } catch (const std::exception &e) {
        qCWarning(lcTracerAdvanced).noquote() << "Tracer not reset:" << e.what();
    }
    // The outcome is worked out even when the form is gone, so the caller still gets a result;
    // only the form's own updates are skipped.
    const SaveOutcome outcome = outcomeOf(ok, state);
    if (!self)
        co_return outcome;
    // The model now holds the factory values of the tracer and the deadzones.
    if (ok)
        self->reload();
    // Cleared after success and failure alike, so another reset can start.
    self->_setResetting(false);
    co_return outcome;
}

} // namespace vantor
