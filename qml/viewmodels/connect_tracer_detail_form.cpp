/*
 * Edits one tracer's mode switches, location, sensitivity, gesture speed and processing as a draft
 * whose fields are read from the tracer the model holds under m_tracerName. The switch and
 * processing setters keep the rule that both controls on forces multi processing, and _apply
 * enforces it again when writing. Saving copies the working values into an Edit, writes them into
 * the model's tracer through _apply, then sends the metadata and gesture groups in that order.
 * Setting the name or the app state finds the tracer's index and reloads the fields.
 */
#include "connect_tracer_detail_form.h"

#include <QCoreApplication>

#include <cmath>
#include <exception>

#include "connect_tracer_values.h"

namespace vantor {

namespace {

template <typename Enum>
Enum memberAt(int index, Enum fallback)
{
    // QList::value gives the fallback for an index outside the list, so a bad index keeps the
    // tracer's current member instead of failing.
    return Enum::values().value(index, fallback);
}

bool isProportional(TracerMode mode)
{
    // The combined mode counts as both proportional and gesture, so both switches read on for it.
    return mode == TracerMode(TracerMode::proportional) || mode == TracerMode(TracerMode::proportionalAndGesture);
}

bool isGesture(TracerMode mode)
{
    return mode == TracerMode(TracerMode::gesture) || mode == TracerMode(TracerMode::proportionalAndGesture);
}

QString degrees(double angle)
{
    // llround rounds halves away from zero, so 19.5 shows as "20 deg".
    return QCoreApplication::translate("TracerValues", "%1 deg").arg(std::llround(angle));
}

// The angles as a screen reader speaks them: "up 20 degrees".
QString spokenUp(double angle) { return QCoreApplication::translate("TracerValues", "up %1 degrees").arg(std::llround(angle)); }
QString spokenDown(double angle) { return QCoreApplication::translate("TracerValues", "down %1 degrees").arg(std::llround(angle)); }
QString spokenLeft(double angle) { return QCoreApplication::translate("TracerValues", "left %1 degrees").arg(std::llround(angle)); }
QString spokenRight(double angle) { return QCoreApplication::translate("TracerValues", "right %1 degrees").arg(std::llround(angle)); }

} // namespace

ConnectTracerDetailForm::ConnectTracerDetailForm(QObject *parent) : SettingsDraft(parent)
{
    // A missing tracer reads as the record's defaults with the mode off.
    const TracerConfig defaults;
    // Builds one reader per field that looks the tracer up again on every reload, so the fields
    // follow whichever tracer m_tracerName names at that moment.
    const auto read = [this](auto get) {
        return [this, get](AppState &state) {
            const TracerConfig *tracer = _tracer(state);
            return QVariant(get(tracer ? *tracer : TracerConfig{}));
        };
    };
    // The save writes the tracer as a whole (its mode joins three fields).
    const Writer none;
    addField(bodyReferenceField, false, read([](const TracerConfig &t) { return t.mode == TracerMode(TracerMode::bodyReference); }), none);
    addField(proportionalField, false, read([](const TracerConfig &t) { return isProportional(t.mode); }), none);
    addField(gestureField, false, read([](const TracerConfig &t) { return isGesture(t.mode); }), none);
    addField(locationField, defaults.location.index(), read([](const TracerConfig &t) { return t.location.index(); }), none);
    addField(sensitivityField, defaults.sensitivity.index(), read([](const TracerConfig &t) { return t.sensitivity.index(); }), none);
    addField(gestureSpeedField, defaults.gestureSpeed, read([](const TracerConfig &t) { return t.gestureSpeed; }), none);
    addField(gestureProcessingField, defaults.gestureProcessing.index(),
             read([](const TracerConfig &t) { return t.gestureProcessing.index(); }), none);

    setTriedFirst(true, QStringLiteral("tracer settings"));
    // _saveTracer is static and takes the name, the controller flag and the Edit as copies made
    // when the save starts, so a running save never reads the form again.
    setSaveOperation([this](AppState &state) { return _saveTracer(state, m_tracerName, isController(), _edit()); });

    connect(this, &SettingsDraft::appStateChanged, this, [this] {
        // Drops the previous state's connection before following the new one, so an old state's
        // changes stop re-emitting tracerChanged.
        disconnect(m_following);
        if (appState())
            m_following = connect(appState(), &AppState::connectSettingsChanged, this, &ConnectTracerDetailForm::tracerChanged);
        // Running the name setter again finds the index and reloads the fields against the new
        // state.
        setTracerName(m_tracerName);
    });
}

bool ConnectTracerDetailForm::isController() const
{
    return m_tracerName == connect_tracer::controllerName;
}

void ConnectTracerDetailForm::setTracerName(const QString &name)
{
    m_tracerName = name;
    // The index is looked up only here; without an app state it is -1.
    m_tracerIndex = appState() ? connect_tracer::tracerIndex(*appState()->connectModel(), name) : -1;
    reload();
    Q_EMIT tracerChanged();
}

const TracerConfig *ConnectTracerDetailForm::_tracer(AppState &state) const
{
    return state.connectModel()->getTracer(m_tracerName);
}

bool ConnectTracerDetailForm::tracerExists() const
{
    return appState() && _tracer(*appState());
}

QStringList ConnectTracerDetailForm::locationNames()
{
    return connect_tracer::namesOf<TracerLocation>();
}

QStringList ConnectTracerDetailForm::sensitivityNames()
{
    return connect_tracer::namesOf<SensitivityLevel>();
}

QStringList ConnectTracerDetailForm::processingNames()
{
    return connect_tracer::namesOf<GestureProcessing>();
}

bool ConnectTracerDetailForm::processingLocked() const
{
    // Reads the working values, so it changes as soon as the switches are flipped, before any
    // save.
    return value(proportionalField).toBool() && value(gestureField).toBool();
}

QString ConnectTracerDetailForm::gestureSpeedText() const
{
    // A speed of 1012.6 rounds to 1013 and reads "1,013 ms".
    return connect_tracer::formatWithThousands(std::llround(value(gestureSpeedField).toDouble())) + QStringLiteral(" ms");
}

QVariantMap ConnectTracerDetailForm::romTexts() const
{
    const TracerConfig *tracer = appState() ? _tracer(*appState()) : nullptr;
    // Reads the model, not the draft; with no state or no tracer, the angles come from a default
    // RangeOfMotion.
    const RangeOfMotion rom = tracer ? tracer->rangeOfMotion : RangeOfMotion{};
    return {{QStringLiteral("up"), degrees(rom.tiltUp)},
            {QStringLiteral("down"), degrees(rom.tiltDown)},
            {QStringLiteral("left"), degrees(rom.tiltLeft)},
            {QStringLiteral("right"), degrees(rom.tiltRight)},
            {QStringLiteral("upSpoken"), spokenUp(rom.tiltUp)},
            {QStringLiteral("downSpoken"), spokenDown(rom.tiltDown)},
            {QStringLiteral("leftSpoken"), spokenLeft(rom.tiltLeft)},
            {QStringLiteral("rightSpoken"), spokenRight(rom.tiltRight)}};
}

TracerMode ConnectTracerDetailForm::proposedMode(bool isController, bool bodyReference, bool proportional, bool gesture)
{
    // The controller ignores the two control switches: (true, false, true, true) gives off.
    if (isController)
        return bodyReference ? TracerMode::bodyReference : TracerMode::off;
    // A tracer that is not the controller ignores body reference: (false, true, true, false) gives
    // proportional.
    if (proportional && gesture)
        return TracerMode::proportionalAndGesture;
    if (proportional)
        return TracerMode::proportional;
    return gesture ? TracerMode::gesture : TracerMode::off;
}

void ConnectTracerDetailForm::setProportionalEnabled(bool on)
{
    setValue(proportionalField, on);
    // Turning a switch off leaves the processing at multi; only the both-on case forces a value.
    _lockProcessingIfBothOn();
}

void ConnectTracerDetailForm::setGestureEnabled(bool on)
{
    setValue(gestureField, on);
    _lockProcessingIfBothOn();
}

void ConnectTracerDetailForm::_lockProcessingIfBothOn()
{
    if (processingLocked())
        setValue(gestureProcessingField, GestureProcessing(GestureProcessing::multi).index());
}

void ConnectTracerDetailForm::chooseGestureProcessing(int index)
{
    // An index outside the enumeration is dropped without a change.
    if (index < 0 || index >= GestureProcessing::values().size())
        return;
    // While both controls are on, only the multi row is accepted.
    if (processingLocked() && index != GestureProcessing(GestureProcessing::multi).index())
        return;
    setValue(gestureProcessingField, index);
}

ConnectTracerDetailForm::Edit ConnectTracerDetailForm::_edit() const
{
    const auto get = [this](const QString &name) { return value(name); };
    // Aggregate initialisation: these values must stay in the order of Edit's fields.
    return Edit{get(bodyReferenceField).toBool(), get(proportionalField).toBool(), get(gestureField).toBool(),
                get(locationField).toInt(),       get(sensitivityField).toInt(),   get(gestureSpeedField).toDouble(),
                get(gestureProcessingField).toInt()};
}

// The processing follows the mode (both controls on: multi).
void ConnectTracerDetailForm::_apply(VantorConnectModel &model, const QString &name, bool isController, const Edit &edit)
{
    model.updateTracer(name, [&](TracerConfig &tracer) {
        // The mode is set first because the processing choice below tests the new mode.
        tracer.mode = proposedMode(isController, edit.bodyReference, edit.proportional, edit.gesture);
        tracer.location = memberAt(edit.location, tracer.location);
        tracer.sensitivity = memberAt(edit.sensitivity, tracer.sensitivity);
        tracer.gestureSpeed = edit.gestureSpeed;
        // The combined mode forces multi whatever the edit holds; otherwise an out-of-range index
        // keeps the current processing.
        tracer.gestureProcessing = tracer.mode == TracerMode(TracerMode::proportionalAndGesture)
                ? GestureProcessing::multi
                : memberAt(edit.gestureProcessing, tracer.gestureProcessing);
    });
}

QCoro::Task<bool> ConnectTracerDetailForm::_saveTracer(AppState &state, QString name, bool isController, Edit edited)
{
    VantorConnectModel &model = *state.connectModel();
    // The model's tracer is changed before anything is sent, so the model shows the edit while the
    // device calls run.
    _apply(model, name, isController, edited);
    // An index of -1 means no tracer has that name, and the save ends false without a device call.
    const int index = connect_tracer::tracerIndex(model, name);
    // The gesture settings only once the device took the metadata. After a
    // failure the draft puts back what the device confirmed, group by group.
    if (index < 0 || !co_await state.saveVantorConnectTracerMetadata(index))
        co_return false;
    co_return co_await state.saveVantorConnectTracerGesture(index);
}

} // namespace vantor
