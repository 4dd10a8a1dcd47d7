/*
 * Edits one action of the system output: its tracer, its gesture (single, double, triple or hold),
 * an optional direction, and a hold time for holds. A gesture or direction is offered only when
 * the input name it composes is a known switch input that is compatible with the tracer's mode and
 * processing. composeInputName and decomposeInputName convert between a choice and the stored
 * input name. _initialize fills the edit from the existing action, or picks a default tracer for a
 * new one, and records a saved copy that hasChanges compares against. _putIntoModel writes the
 * action, and _markSaved moves the saved copy to the current choice.
 */
#include "connect_action_system_editor.h"

#include "vconnect_action_switch_input.h"
#include "vocabulary.h"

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
    // "Tilt X" maps to "X Tilt", and lookDirections maps "Point X" to "X Look". These words start
    // input names such as "Left Tilt Hold" or "Right Look Single Gesture".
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
    // A name that is not a known switch input yields no id.
    if (const auto input = VConnectActionSwitchInput::fromDisplayName(name))
        return input->id();
    return std::nullopt;
}

// The directions each gesture may take, before the tracer's mode has its say.
QStringList candidateDirections(const QString &gesture)
{
    QStringList directions;
    // Hold offers the four tilts, and every other gesture offers the two points.
    const auto &pairs = gesture == hold ? holdDirections() : lookDirections();
    for (const auto &[text, word] : pairs)
        directions.append(text);
    return directions;
}

// Whether a tracer in that mode can produce the input the choice composes.
bool acts(TracerMode mode, GestureProcessing processing, const QString &gesture, const std::optional<QString> &direction)
{
    // The choice counts only if the composed name is a known switch input that is compatible with
    // the tracer.
    const auto input = VConnectActionSwitchInput::fromDisplayName(
            ConnectSystemActionEditor::composeInputName(gesture, direction));
    return input && input->isCompatibleWithTracer(mode, processing);
}

} // namespace

ConnectSystemActionEditor::ConnectSystemActionEditor(QObject *parent) : ConnectActionEditing(parent)
{
    _setDeviceKey(systemKey);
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
    QStringList gestures;
    // A gesture is offered when it works without a direction or with at least one direction.
    for (const QString &gesture : {single, doubleGesture, triple, hold}) {
        if (acts(mode, processing, gesture, std::nullopt) || !systemDirections(mode, processing, gesture).isEmpty())
            gestures.append(gesture);
    }
    return gestures;
}

QStringList ConnectSystemActionEditor::systemDirections(TracerMode mode, GestureProcessing processing,
                                                        const QString &gesture)
{
    QStringList directions;
    for (const QString &direction : candidateDirections(gesture)) {
        if (acts(mode, processing, gesture, direction))
            directions.append(direction);
    }
    return directions;
}

QString ConnectSystemActionEditor::composeInputName(const QString &gesture, const std::optional<QString> &direction)
{
    // A hold combined with "Point Left" gives "Left Look Hold", and with "Tilt Up" gives "Up Tilt
    // Hold". A hold with no direction, or an unknown one, becomes "Right Tilt Hold".
    if (gesture == hold) {
        for (const auto &pairs : {holdDirections(), lookDirections()}) {
            for (const auto &[text, word] : pairs) {
                if (direction == text)
                    return word + QStringLiteral(" Hold");
            }
        }
        return QStringLiteral("Right Tilt Hold");
    }
    // "Double Gesture" with "Point Right" gives "Right Look Double Gesture". A tilt or no
    // direction gives the bare gesture, and any other gesture composes "Single Gesture".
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
    // This inverts composeInputName: "Up Tilt Hold" gives (Hold, "Tilt Up"), and "Left Look Triple
    // Gesture" gives (Triple Gesture, "Point Left"). Any unmatched name other than the bare double
    // or triple gesture becomes Single Gesture with no direction.
    for (const auto &pairs : {holdDirections(), lookDirections()}) {
        for (const auto &[text, word] : pairs) {
            if (inputName == word + QStringLiteral(" Hold"))
                return {hold, text};
        }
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

void ConnectSystemActionEditor::_initialize()
{
    // m_appState is dereferenced without a check, so it must be set before this runs.
    const VantorConnectModel &model = *m_appState->connectModel();
    const QList<TracerConfig> &tracers = model.tracers();
    const ActionConfig *existing = _existingAction();
    // A new action, or one that can no longer be found, starts from defaults.
    if (m_isNew || !existing) {
        const auto offers = [](const TracerConfig &t) { return !systemGestures(t.mode, t.gestureProcessing).isEmpty(); };
        const TracerConfig *chosen = nullptr;
        // The tracer named by tracerIndex is used if it is valid and offers any gesture. Otherwise
        // the first tracer that offers one is used, else the first tracer. With no tracers at all,
        // the tracer name, gesture and direction are left unchanged.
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
            // The gesture is the first one offered, or Single Gesture if none is. The direction is
            // that gesture's first offered direction, or none.
            m_gesture = gestures.value(0, single);
            const QStringList directions = systemDirections(chosen->mode, chosen->gestureProcessing, m_gesture);
            m_direction = directions.isEmpty() ? std::nullopt : std::optional(directions.first());
        }
        m_counter = VConnectCounterValue::immediate;
    } else {
        m_tracerName = existing->source;
        const auto [gesture, direction] = decomposeInputName(existing->inputName);
        m_gesture = gesture;
        m_direction = direction;
        // The hold time comes from the action's stored raw counter.
        m_counter = VConnectCounterValue::fromRawValue(existing->counter);
        // Shown as it is, also when the editor would not offer it (the look holds).
        const QStringList gestures = gestureNames();
        // A stored gesture or direction that the tracer doesn't offer now is kept as the editor's
        // own choice, so that gestureNames and directionNames still list it.
        if (!gestures.contains(gesture) || (direction && !directionNames().contains(*direction))) {
            m_ownGesture = gesture;
            m_ownDirection = direction;
        }
    }
    // This is the baseline that hasChanges compares against.
    m_savedTracerName = m_tracerName;
    m_savedGesture = m_gesture;
    m_savedDirection = m_direction;
    m_savedCounter = m_counter;
}

const TracerConfig *ConnectSystemActionEditor::_tracer() const
{
    // The tracer is looked up by name on every call, so a tracer that is no longer found gives
    // null and makes tracerFound false.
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
    // A leading "Tracer " is stripped, so "Tracer A" shows as "A" followed by the mode in
    // parentheses.
    const QString name = m_tracerName.startsWith(prefix) ? m_tracerName.mid(prefix.size()) : m_tracerName;
    return name + QStringLiteral(" (") + vocabularyText(tracer->mode.displayName()) + QLatin1Char(')');
}

QStringList ConnectSystemActionEditor::gestureNames() const
{
    const TracerConfig *tracer = _tracer();
    QStringList names = tracer ? systemGestures(tracer->mode, tracer->gestureProcessing) : QStringList{};
    // The editor's own gesture is added at the end when the tracer doesn't offer it.
    if (!m_ownGesture.isEmpty() && !names.contains(m_ownGesture))
        names.append(m_ownGesture);
    return names;
}

int ConnectSystemActionEditor::gestureIndex() const
{
    // A gesture that is not in the list shows as index 0.
    return std::max(0, int(gestureNames().indexOf(m_gesture)));
}

QStringList ConnectSystemActionEditor::directionNames() const
{
    const TracerConfig *tracer = _tracer();
    QStringList names = tracer ? systemDirections(tracer->mode, tracer->gestureProcessing, m_gesture) : QStringList{};
    // The editor's own direction is listed only while its own gesture is chosen.
    if (m_ownDirection && m_gesture == m_ownGesture && !names.contains(*m_ownDirection))
        names.append(*m_ownDirection);
    return names;
}

int ConnectSystemActionEditor::directionIndex() const
{
    // With no direction, the index is 0; a direction that is not in the list also maps to 0.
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
    // The hold time counts as a change only for a hold, because every other gesture is saved with
    // counter 0.
    return m_tracerName != m_savedTracerName || m_gesture != m_savedGesture || m_direction != m_savedDirection
            || (m_gesture == hold && m_counter != m_savedCounter);
}

void ConnectSystemActionEditor::chooseGesture(int index)
{
    const QStringList gestures = gestureNames();
    if (gestures.isEmpty())
        return;
    // An index out of range picks the first gesture.
    m_gesture = gestures.value(index, gestures.first());
    // The direction is kept if the new gesture still offers it. Otherwise it becomes the first
    // offered direction, or none when there are no directions.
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
    // With no directions to choose from, the call does nothing and emits nothing.
    if (directions.isEmpty())
        return;
    m_direction = directions.value(index, directions.first());
    Q_EMIT editChanged();
}

void ConnectSystemActionEditor::chooseHoldTime(int index)
{
    const QList<VConnectCounterValue> values = VConnectCounterValue::values();
    // An index out of range picks the first hold time.
    m_counter = values.value(index, values.first());
    Q_EMIT editChanged();
}

std::optional<QString> ConnectSystemActionEditor::_shownDirection() const
{
    // The first when none was chosen, none when the gesture has no directions.
    const QStringList directions = directionNames();
    if (directions.isEmpty())
        return std::nullopt;
    // A direction the list no longer holds is shown as the first direction in the list.
    return m_direction && directions.contains(*m_direction) ? *m_direction : directions.first();
}

bool ConnectSystemActionEditor::canAct() const
{
    const TracerConfig *tracer = _tracer();
    // Without a found tracer, the action can never act.
    return tracer && acts(tracer->mode, tracer->gestureProcessing, m_gesture, _shownDirection());
}

void ConnectSystemActionEditor::_putIntoModel(VantorConnectModel &model)
{
    // The shown direction is saved rather than m_direction, so the stored name matches what the
    // screen displays.
    const QString inputName = composeInputName(m_gesture, _shownDirection());
    const int counter = m_gesture == hold ? m_counter.rawValue() : 0;
    // A new action is added once; the writer derives its input and output ids from the names.
    if (m_isNew && !_existingAction()) {
        // The tracer name and the composed input name are stored; the hold counter is stored only
        // for holds, otherwise 0.
        ActionConfig action;
        action.actionName = m_actionName;
        action.source = m_tracerName;
        action.inputName = inputName;
        action.counter = counter;
        model.addAction(systemKey, action);
    } else {
        // On an update, inputIndex is derived again from the new name and is left empty if the
        // name is not a known switch input.
        const QString source = m_tracerName;
        model.updateAction(systemKey, m_actionName, [&](ActionConfig &a) {
            a.source = source;
            a.inputName = inputName;
            a.counter = counter;
            a.inputIndex = inputIdOf(inputName);
        });
    }
}

void ConnectSystemActionEditor::_markSaved()
{
    // After a save, the current choice becomes the baseline, so hasChanges turns false.
    m_savedTracerName = m_tracerName;
    m_savedGesture = m_gesture;
    m_savedDirection = m_direction;
    m_savedCounter = m_counter;
}

} // namespace vantor
