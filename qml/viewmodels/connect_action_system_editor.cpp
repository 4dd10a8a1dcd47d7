#include "connect_action_system_editor.h"

#include <exception>

#include <QLoggingCategory>

#include "qml_task.h"
#include "vconnect_action_switch_input.h"
#include "vocabulary.h"

Q_LOGGING_CATEGORY(lcSystemEditor, "vantor.actions.system", QtWarningMsg)

namespace vantor {

namespace {

const QString systemKey = QStringLiteral("system");
const QString single = QStringLiteral("Single Gesture");
const QString doubleGesture = QStringLiteral("Double Gesture");
const QString triple = QStringLiteral("Triple Gesture");
const QString hold = QStringLiteral("Hold");

// Direction text to the word its input names begin with.
const QList<std::pair<QString, QString>> &holdDirections()
{
    static const QList<std::pair<QString, QString>> d = {{QStringLiteral("Tilt Left"), QStringLiteral("Left Tilt")},
                                                          {QStringLiteral("Tilt Right"), QStringLiteral("Right Tilt")},
                                                          {QStringLiteral("Tilt Up"), QStringLiteral("Up Tilt")},
                                                          {QStringLiteral("Tilt Down"), QStringLiteral("Down Tilt")}};
    return d;
}

const QList<std::pair<QString, QString>> &lookDirections()
{
    static const QList<std::pair<QString, QString>> d = {{QStringLiteral("Point Left"), QStringLiteral("Left Look")},
                                                          {QStringLiteral("Point Right"), QStringLiteral("Right Look")}};
    return d;
}

std::optional<int> inputIdOf(const QString &name)
{
    if (const auto input = VConnectActionSwitchInput::fromDisplayName(name))
        return input->id();
    return std::nullopt;
}

} // namespace

struct ConnectSystemActionEditor::Written {
    QString actionName;
    bool isNew = false;
    QString savedSource;
    QString savedInputName;
    int savedCounter = 0;
};

ConnectSystemActionEditor::ConnectSystemActionEditor(QObject *parent) : QObject(parent) {}

void ConnectSystemActionEditor::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
}

void ConnectSystemActionEditor::setTarget(const QString &actionName, bool isNew, int tracerIndex)
{
    m_actionName = actionName;
    m_isNew = isNew;
    m_tracerIndex = tracerIndex;
    Q_EMIT appStateChanged();
}

QStringList ConnectSystemActionEditor::systemGestures(TracerMode mode, GestureProcessing processing)
{
    switch (mode.value()) {
    case TracerMode::off:
    case TracerMode::bodyReference:
        return {};
    case TracerMode::proportionalAndGesture:
        return {single, doubleGesture, triple, hold};
    case TracerMode::gesture:
        if (processing == GestureProcessing::simple)
            return {single};
        if (processing == GestureProcessing::multi)
            return {single, doubleGesture, triple};
        return {};
    case TracerMode::proportional:
        return {hold};
    }
    return {};
}

QStringList ConnectSystemActionEditor::systemDirections(TracerMode mode, const QString &gesture)
{
    if (mode != TracerMode::proportional && mode != TracerMode::proportionalAndGesture)
        return {};
    QStringList directions;
    if (gesture == hold) {
        for (const auto &[text, word] : holdDirections())
            directions.append(text);
    } else if (gesture == single || gesture == doubleGesture || gesture == triple) {
        for (const auto &[text, word] : lookDirections())
            directions.append(text);
    }
    return directions;
}

QString ConnectSystemActionEditor::composeInputName(const QString &gesture, const std::optional<QString> &direction)
{
    if (gesture == hold) {
        for (const auto &[text, word] : holdDirections()) {
            if (direction == text)
                return word + QStringLiteral(" Hold");
        }
        return QStringLiteral("Right Tilt Hold");
    }
    if (gesture == single || gesture == doubleGesture || gesture == triple) {
        for (const auto &[text, word] : lookDirections()) {
            if (direction == text)
                return word + QLatin1Char(' ') + gesture;
        }
        return gesture;
    }
    return single;
}

std::pair<QString, std::optional<QString>> ConnectSystemActionEditor::decomposeInputName(const QString &inputName)
{
    for (const auto &[text, word] : holdDirections()) {
        if (inputName == word + QStringLiteral(" Hold"))
            return {hold, text};
    }
    for (const QString &gesture : {single, doubleGesture, triple}) {
        for (const auto &[text, word] : lookDirections()) {
            if (inputName == word + QLatin1Char(' ') + gesture)
                return {gesture, text};
        }
    }
    if (inputName == doubleGesture || inputName == triple)
        return {inputName, std::nullopt};
    return {single, std::nullopt};
}

void ConnectSystemActionEditor::initialize()
{
    if (m_initialised || !m_appState)
        return;
    m_initialised = true;
    const VantorConnectModel &model = *m_appState->connectModel();
    const QList<TracerConfig> &tracers = model.tracers();
    const ActionConfig *existing = nullptr;
    if (const OutputDeviceConfig *output = model.getDeviceActions(systemKey)) {
        for (const ActionConfig &action : output->actions) {
            if (action.actionName == m_actionName) {
                existing = &action;
                break;
            }
        }
    }
    if (m_isNew || !existing) {
        const auto offers = [](const TracerConfig &t) { return !systemGestures(t.mode, t.gestureProcessing).isEmpty(); };
        const TracerConfig *chosen = nullptr;
        if (m_tracerIndex >= 0 && m_tracerIndex < tracers.size() && offers(tracers.at(m_tracerIndex)))
            chosen = &tracers.at(m_tracerIndex);
        for (int i = 0; !chosen && i < tracers.size(); ++i) {
            if (offers(tracers.at(i)))
                chosen = &tracers.at(i);
        }
        if (!chosen && !tracers.isEmpty())
            chosen = &tracers.first();
        if (chosen) {
            m_tracerName = chosen->name;
            const QStringList gestures = systemGestures(chosen->mode, chosen->gestureProcessing);
            m_gesture = gestures.value(0, single);
            const QStringList directions = systemDirections(chosen->mode, m_gesture);
            m_direction = directions.isEmpty() ? std::nullopt : std::optional(directions.first());
        }
        m_counter = VConnectCounterValue::immediate;
    } else {
        m_tracerName = existing->source;
        const auto [gesture, direction] = decomposeInputName(existing->inputName);
        m_gesture = gesture;
        m_direction = direction;
        m_counter = VConnectCounterValue::fromRawValue(existing->counter);
    }
    m_savedTracerName = m_tracerName;
    m_savedGesture = m_gesture;
    m_savedDirection = m_direction;
    m_savedCounter = m_counter;
    Q_EMIT editChanged();
}

const TracerConfig *ConnectSystemActionEditor::_tracer() const
{
    return m_appState ? m_appState->connectModel()->getTracer(m_tracerName) : nullptr;
}

bool ConnectSystemActionEditor::tracerFound() const
{
    return _tracer() != nullptr;
}

QString ConnectSystemActionEditor::tracerText() const
{
    const TracerConfig *tracer = _tracer();
    if (!tracer)
        return {};
    const QString prefix = QStringLiteral("Tracer ");
    const QString name = m_tracerName.startsWith(prefix) ? m_tracerName.mid(prefix.size()) : m_tracerName;
    return name + QStringLiteral(" (") + vocabularyText(tracer->mode.displayName()) + QLatin1Char(')');
}

QStringList ConnectSystemActionEditor::gestureNames() const
{
    const TracerConfig *tracer = _tracer();
    return tracer ? systemGestures(tracer->mode, tracer->gestureProcessing) : QStringList{};
}

int ConnectSystemActionEditor::gestureIndex() const
{
    return std::max(0, int(gestureNames().indexOf(m_gesture)));
}

QStringList ConnectSystemActionEditor::directionNames() const
{
    const TracerConfig *tracer = _tracer();
    return tracer ? systemDirections(tracer->mode, m_gesture) : QStringList{};
}

int ConnectSystemActionEditor::directionIndex() const
{
    return m_direction ? std::max(0, int(directionNames().indexOf(*m_direction))) : 0;
}

QStringList ConnectSystemActionEditor::holdTimeNames()
{
    QStringList names;
    for (const VConnectCounterValue &value : VConnectCounterValue::values())
        names.append(value.displayName());
    return names;
}

bool ConnectSystemActionEditor::hasChanges() const
{
    return m_tracerName != m_savedTracerName || m_gesture != m_savedGesture || m_direction != m_savedDirection
            || (m_gesture == hold && m_counter != m_savedCounter);
}

void ConnectSystemActionEditor::chooseGesture(int index)
{
    const QStringList gestures = gestureNames();
    if (gestures.isEmpty())
        return;
    m_gesture = gestures.value(index, gestures.first());
    const QStringList directions = directionNames();
    if (directions.isEmpty())
        m_direction.reset();
    else if (!m_direction || !directions.contains(*m_direction))
        m_direction = directions.first();
    Q_EMIT editChanged();
}

void ConnectSystemActionEditor::chooseDirection(int index)
{
    const QStringList directions = directionNames();
    if (directions.isEmpty())
        return;
    m_direction = directions.value(index, directions.first());
    Q_EMIT editChanged();
}

void ConnectSystemActionEditor::chooseHoldTime(int index)
{
    const QList<VConnectCounterValue> values = VConnectCounterValue::values();
    m_counter = values.value(index, values.first());
    Q_EMIT editChanged();
}

void ConnectSystemActionEditor::_setSaving(bool saving)
{
    if (m_isSaving == saving)
        return;
    m_isSaving = saving;
    Q_EMIT isSavingChanged();
}

QCoro::QmlTask ConnectSystemActionEditor::save()
{
    auto asNumber = [](QCoro::Task<SettingsDraft::SaveOutcome> running) -> QCoro::Task<QVariant> {
        co_return QVariant(int(co_await running));
    };
    return toQmlTask(this, asNumber(saveChanges()), QVariant(int(SettingsDraft::Failed)),
                     QStringLiteral("System action save"));
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectSystemActionEditor::saveChanges()
{
    if (m_isSaving || !m_appState || !m_initialised) {
        return []() -> QCoro::Task<SettingsDraft::SaveOutcome> { co_return SettingsDraft::Refused; }();
    }
    _setSaving(true);
    // The direction saved is the one shown: the first when none was chosen,
    // none when the gesture has no directions.
    const QStringList directions = directionNames();
    const std::optional<QString> direction =
            directions.isEmpty() ? std::nullopt : std::optional(m_direction.value_or(directions.first()));
    const QString inputName = composeInputName(m_gesture, direction);
    const int counter = m_gesture == hold ? m_counter.rawValue() : 0;

    Written written;
    written.actionName = m_actionName;
    written.isNew = m_isNew;
    written.savedSource = m_savedTracerName;
    written.savedInputName = composeInputName(m_savedGesture, m_savedDirection);
    written.savedCounter = m_savedCounter.rawValue();

    VantorConnectModel &model = *m_appState->connectModel();
    if (m_isNew) {
        ActionConfig action;
        action.actionName = m_actionName;
        action.source = m_tracerName;
        action.inputName = inputName;
        action.counter = counter;
        model.addAction(systemKey, action);
    } else {
        const QString source = m_tracerName;
        model.updateAction(systemKey, m_actionName, [&](ActionConfig &a) {
            a.source = source;
            a.inputName = inputName;
            a.counter = counter;
            a.inputIndex = inputIdOf(inputName);
        });
    }
    return _runSave(this, m_appState, std::move(written));
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectSystemActionEditor::_runSave(QPointer<ConnectSystemActionEditor> self,
                                                                            QPointer<AppState> state, Written w)
{
    bool ok = false;
    try {
        const QString key = systemKey;
        ok = co_await state->saveVantorConnectOutputMappings(key);
    } catch (const std::exception &e) {
        qCWarning(lcSystemEditor).noquote() << "System action not saved:" << e.what();
    }
    // Undone also when the screen has closed, so the model keeps saying what the hub holds.
    if (!ok && state) {
        VantorConnectModel &model = *state->connectModel();
        if (w.isNew) {
            model.removeAction(systemKey, w.actionName);
        } else {
            model.updateAction(systemKey, w.actionName, [&w](ActionConfig &a) {
                a.source = w.savedSource;
                a.inputName = w.savedInputName;
                a.inputIndex = inputIdOf(w.savedInputName);
                a.counter = w.savedCounter;
            });
        }
    }
    if (self) {
        if (ok) {
            self->m_savedTracerName = self->m_tracerName;
            self->m_savedGesture = self->m_gesture;
            self->m_savedDirection = self->m_direction;
            self->m_savedCounter = self->m_counter;
            Q_EMIT self->editChanged();
        }
        self->_setSaving(false);
    }
    co_return ok ? SettingsDraft::Saved : SettingsDraft::Failed;
}

void ConnectSystemActionEditor::deleteAction()
{
    if (!m_appState || m_isNew)
        return;
    m_appState->connectModel()->removeAction(systemKey, m_actionName);
    [](QPointer<AppState> state) -> QCoro::Task<void> {
        try {
            const QString key = systemKey;
            const bool written = co_await state->saveVantorConnectOutputMappings(key);
            if (!written)
                qCWarning(lcSystemEditor) << "System mappings after a delete not written";
        } catch (const std::exception &e) {
            qCWarning(lcSystemEditor).noquote() << "System mappings after a delete not written:" << e.what();
        }
    }(m_appState);
}

} // namespace vantor
