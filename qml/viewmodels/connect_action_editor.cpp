/*
 * Edits one action of a Bluetooth output. _initialize picks the tracer and fills each working
 * value together with its saved twin. The handlers change only the working values, then emit
 * editChanged. Every getter rebuilds the offered inputs from the tracer's name, mode and gesture
 * processing. The gesture and direction pickers are filtered views of availableOptions, and each
 * choice in them maps back to a single input. On save, _putIntoModel writes the working values
 * into the model, _saveParts names what goes to the hub, and _markSaved makes the saved values
 * equal the working ones.
 */
#include "connect_action_editor.h"

#include <algorithm>
#include <cmath>

#include "vconnect_bluetooth_action_options.h"
#include "vconnect_output_actions.h"
#include "vocabulary.h"

namespace vantor {

namespace {

// Only this action also edits the scroll sensitivity and the output's scroll inversion, and only
// it writes the output device.
const QString scrollToggleName = QStringLiteral("Scroll Toggle");

} // namespace

ConnectActionEditor::ConnectActionEditor(QObject *parent) : ConnectActionEditing(parent)
{
    // The output used until QML sets deviceKey or setTarget is called.
    _setDeviceKey(QStringLiteral("bt1"));
}

// Emits appStateChanged once, the notify signal for actionName, isNew and tracerIndex. It does not
// re-read the model, because initialize acts only once.
void ConnectActionEditor::setTarget(const QString &deviceKey, const QString &actionName, bool isNew, int tracerIndex)
{
    _setDeviceKey(deviceKey);
    m_actionName = actionName;
    m_isNew = isNew;
    m_tracerIndex = tracerIndex;
    Q_EMIT appStateChanged();
}

void ConnectActionEditor::_initialize()
{
    const VantorConnectModel &model = *m_appState->connectModel();
    const QList<TracerConfig> &tracers = model.tracers();
    const ActionConfig *existing = _existingAction();
    // A new action takes tracerIndex, clamped so that -1 (none given) becomes 0. An existing
    // action takes the tracer whose name equals its source, and stays at 0 when none matches.
    int index = 0;
    if (m_isNew) {
        index = std::max(0, m_tracerIndex);
    } else if (existing) {
        for (int i = 0; i < tracers.size(); ++i) {
            if (tracers.at(i).name == existing->source) {
                index = i;
                break;
            }
        }
    }
    // With 3 tracers, a tracerIndex of 5 falls back to tracer 0. With no tracers the name, mode
    // and processing keep their defaults.
    if (index >= tracers.size())
        index = 0;
    if (!tracers.isEmpty()) {
        m_tracerName = tracers.at(index).name;
        m_mode = tracers.at(index).mode;
        m_processing = tracers.at(index).gestureProcessing;
    }

    // The offered inputs depend on m_mode and m_processing, so this list can only be built after
    // the tracer has been chosen.
    const QList<VConnectActionSwitchInput> options = availableOptions();
    if (m_isNew) {
        if (isMouseCursor())
            m_cursor = m_savedCursor = VConnectMouseCursorOption::gyro;
        else if (!options.isEmpty())
            m_input = m_savedInput = options.first();
        m_counter = m_savedCounter = VConnectCounterValue::immediate;
        m_key = QStringLiteral("A"); // a new switch sends "A" unless changed
        // The working key is "A" while the saved key is empty. For a new keyboard output this
        // makes hasChanges true, so it can be saved without any edit.
        m_savedKey.reset();
    } else if (existing) {
        if (isMouseCursor()) {
            m_cursor = m_savedCursor = VConnectMouseCursorOption::fromStorageToken(existing->cursorOption);
        } else {
            // A stored input the tracer does not offer is kept in m_ownInput. availableOptions
            // appends it, so mappingIndex and the pickers still find it.
            m_input = existing->inputIndex ? VConnectActionSwitchInput::fromRawValue(*existing->inputIndex) : std::nullopt;
            // Shown as it is, also when the editor would not offer it (the look holds).
            if (m_input && !options.contains(*m_input))
                m_ownInput = m_input;
            // With no stored input, the first offered input is shown and also becomes the saved
            // one, so nothing counts as changed until the user picks.
            if (!m_input && !options.isEmpty())
                m_input = options.first();
            m_savedInput = m_input;
        }
        m_counter = m_savedCounter = VConnectCounterValue::fromRawValue(existing->counter);
        m_key = m_savedKey = existing->keyboardKey;
    }

    // Presets the pickers from the input's gesture and direction. Failing that, it uses the first
    // gesture and that gesture's first direction, so showDirection and the index getters have
    // something to point at from the start.
    if (usesSplitPickers()) {
        if (m_input && m_input->gesture()) {
            m_gesture = m_input->gesture();
            m_direction = m_input->direction();
        } else {
            const QList<VConnectSwitchInputGesture> gestures = _gestures();
            if (!gestures.isEmpty()) {
                m_gesture = gestures.first();
                const QList<VConnectSwitchInputDirection> directions = _directionsFor(*m_gesture);
                if (!directions.isEmpty())
                    m_direction = directions.first();
            }
        }
    }

    // These values are loaded for every action, but they are compared and saved only for "Mouse
    // Cursor" and "Scroll Toggle". A missing output counts as not inverted.
    m_mouseSensitivity = m_savedMouseSensitivity = model.mouseSensitivity();
    m_scrollSensitivity = m_savedScrollSensitivity = model.scrollSensitivity();
    const OutputDeviceConfig *output = model.getDeviceActions(deviceKey());
    m_invertScroll = m_savedInvertScroll = output ? output->invertScroll : false;
}

QList<VConnectActionSwitchInput> ConnectActionEditor::availableOptions() const
{
    // The kept own input always comes last. With three offered inputs, it is at index 3.
    QList<VConnectActionSwitchInput> options = VConnectBluetoothActionOptions::optionsFor(m_actionName, m_processing, m_mode);
    if (m_ownInput)
        options.append(*m_ownInput);
    return options;
}

// Lists each gesture once, in the order of VConnectSwitchInputGesture::values() rather than option
// order. The list is empty when no option has a gesture, and then usesSplitPickers is false.
QList<VConnectSwitchInputGesture> ConnectActionEditor::_gestures() const
{
    QList<VConnectSwitchInputGesture> gestures;
    const QList<VConnectActionSwitchInput> options = availableOptions();
    for (const VConnectSwitchInputGesture &gesture : VConnectSwitchInputGesture::values()) {
        for (const VConnectActionSwitchInput &option : options) {
            if (option.gesture() == gesture) {
                gestures.append(gesture);
                break;
            }
        }
    }
    return gestures;
}

// Keeps only the directions that some option pairs with this gesture, in the order of
// VConnectSwitchInputDirection::values().
QList<VConnectSwitchInputDirection> ConnectActionEditor::_directionsFor(VConnectSwitchInputGesture gesture) const
{
    QList<VConnectSwitchInputDirection> directions;
    const QList<VConnectActionSwitchInput> options = availableOptions();
    for (const VConnectSwitchInputDirection &direction : VConnectSwitchInputDirection::values()) {
        for (const VConnectActionSwitchInput &option : options) {
            if (option.gesture() == gesture && option.direction() == direction) {
                directions.append(direction);
                break;
            }
        }
    }
    return directions;
}

// "Tracer 2" becomes "2 (" + mode text + ")". A name without the prefix is kept whole.
QString ConnectActionEditor::tracerText() const
{
    const QString prefix = QStringLiteral("Tracer ");
    const QString name = m_tracerName.startsWith(prefix) ? m_tracerName.mid(prefix.size()) : m_tracerName;
    return name + QStringLiteral(" (") + vocabularyText(m_mode.displayName()) + QLatin1Char(')');
}

bool ConnectActionEditor::isMouseCursor() const
{
    return m_actionName == VConnectOutputActions::mouseCursorName;
}

bool ConnectActionEditor::isScrollToggle() const
{
    return m_actionName == scrollToggleName;
}

// The cursor needs a proportional mode. Any other action needs at least one offered input, the
// kept own one included, that the tracer can produce.
bool ConnectActionEditor::isCompatible() const
{
    if (isMouseCursor())
        return m_mode == TracerMode::proportional || m_mode == TracerMode::proportionalAndGesture;
    const QList<VConnectActionSwitchInput> options = availableOptions();
    return std::any_of(options.cbegin(), options.cend(), [this](const VConnectActionSwitchInput &input) {
        return input.isCompatibleWithTracer(m_mode, m_processing);
    });
}

bool ConnectActionEditor::usesSplitPickers() const
{
    return !isMouseCursor() && !_gestures().isEmpty();
}

QStringList ConnectActionEditor::gestureNames() const
{
    QStringList names;
    for (const VConnectSwitchInputGesture &gesture : _gestures())
        names.append(gesture.displayName());
    return names;
}

int ConnectActionEditor::gestureIndex() const
{
    // A gesture not in the list gives indexOf -1, which is raised to 0.
    return m_gesture ? std::max(0, int(_gestures().indexOf(*m_gesture))) : 0;
}

// A new action never shows a change. A saved input without a gesture compares as none.
bool ConnectActionEditor::gestureChanged() const
{
    if (m_isNew)
        return false;
    const std::optional<VConnectSwitchInputGesture> saved = m_savedInput ? m_savedInput->gesture() : std::nullopt;
    return m_gesture != saved;
}

bool ConnectActionEditor::showDirection() const
{
    return usesSplitPickers() && m_gesture && !_directionsFor(*m_gesture).isEmpty();
}

QStringList ConnectActionEditor::directionNames() const
{
    QStringList names;
    if (m_gesture) {
        for (const VConnectSwitchInputDirection &direction : _directionsFor(*m_gesture))
            names.append(direction.displayName());
    }
    return names;
}

int ConnectActionEditor::directionIndex() const
{
    if (!m_gesture || !m_direction)
        return 0;
    return std::max(0, int(_directionsFor(*m_gesture).indexOf(*m_direction)));
}

bool ConnectActionEditor::directionChanged() const
{
    if (m_isNew)
        return false;
    const std::optional<VConnectSwitchInputDirection> saved = m_savedInput ? m_savedInput->direction() : std::nullopt;
    return m_direction != saved;
}

QStringList ConnectActionEditor::mappingNames() const
{
    QStringList names;
    if (isMouseCursor()) {
        for (const VConnectMouseCursorOption &option : VConnectMouseCursorOption::orderedOptions())
            names.append(option.displayName());
        return names;
    }
    for (const VConnectActionSwitchInput &option : availableOptions())
        names.append(option.displayName());
    return names;
}

// The cursor's position is returned as found. A switch input that is not offered falls back to 0.
int ConnectActionEditor::mappingIndex() const
{
    if (isMouseCursor())
        return int(VConnectMouseCursorOption::orderedOptions().indexOf(m_cursor));
    return m_input ? std::max(0, int(availableOptions().indexOf(*m_input))) : 0;
}

bool ConnectActionEditor::mappingChanged() const
{
    if (m_isNew)
        return false;
    return isMouseCursor() ? m_cursor != m_savedCursor : m_input != m_savedInput;
}

// An action counts as momentary when its name ends in "Press & Hold" or begins with "Manual
// Switch".
bool ConnectActionEditor::_isMomentary() const
{
    return m_actionName.endsWith(QLatin1String("Press & Hold")) || m_actionName.startsWith(QLatin1String("Manual Switch"));
}

// Hold time applies only to axis-hold inputs, and for switch actions only when they are not
// momentary.
bool ConnectActionEditor::holdTimeNeeded() const
{
    return m_input && m_input->isAxisHold() && (isMouseCursor() || !_isMomentary());
}

QStringList ConnectActionEditor::holdTimeNames()
{
    QStringList names;
    for (const VConnectCounterValue &value : VConnectCounterValue::values())
        names.append(value.displayName());
    return names;
}

bool ConnectActionEditor::isKeyboardOutput() const
{
    return ActionConfig::isKeyboardOutputName(m_actionName);
}

QString ConnectActionEditor::keyText() const
{
    return m_key && !m_key->isEmpty() ? *m_key : QStringLiteral("None");
}

// The exact-equality guard keeps a slider from emitting editChanged when it is set to its current
// value.
void ConnectActionEditor::setMouseSensitivity(double value)
{
    if (m_mouseSensitivity == value)
        return;
    m_mouseSensitivity = value;
    Q_EMIT editChanged();
}

void ConnectActionEditor::setScrollSensitivity(double value)
{
    if (m_scrollSensitivity == value)
        return;
    m_scrollSensitivity = value;
    Q_EMIT editChanged();
}

void ConnectActionEditor::setInvertScroll(bool value)
{
    if (m_invertScroll == value)
        return;
    m_invertScroll = value;
    Q_EMIT editChanged();
}

// Unlike isCompatible, a switch action here checks only the chosen input. A kept own input the
// tracer cannot produce therefore blocks Save, even when other offered inputs would work.
bool ConnectActionEditor::canAct() const
{
    if (isMouseCursor())
        return isCompatible();
    return m_input && m_input->isCompatibleWithTracer(m_mode, m_processing);
}

// Each value counts only where it applies. Hold time counts when holdTimeNeeded is true, the key
// for keyboard outputs, and the scroll values for "Scroll Toggle". For the cursor only the cursor
// option and the mouse sensitivity count.
bool ConnectActionEditor::hasChanges() const
{
    if (isMouseCursor())
        return m_cursor != m_savedCursor || m_mouseSensitivity != m_savedMouseSensitivity;
    if (m_input != m_savedInput)
        return true;
    if (holdTimeNeeded() && m_counter != m_savedCounter)
        return true;
    if (isKeyboardOutput() && m_key != m_savedKey)
        return true;
    return isScrollToggle()
            && (m_scrollSensitivity != m_savedScrollSensitivity || m_invertScroll != m_savedInvertScroll);
}

// Maps the chosen gesture and direction back to one input among the offered ones. Without a
// gesture, m_input is left as it is.
void ConnectActionEditor::_rederive()
{
    if (m_gesture)
        m_input = VConnectActionSwitchInput::matchingUserOption(m_direction, *m_gesture, availableOptions());
}

// An index out of range picks the first gesture: with gestures [a, b], index 7 gives a. The
// current direction is kept if the new gesture offers it; otherwise the first direction is used,
// or none.
void ConnectActionEditor::chooseGesture(int index)
{
    const QList<VConnectSwitchInputGesture> gestures = _gestures();
    if (gestures.isEmpty())
        return;
    m_gesture = gestures.value(index, gestures.first());
    const QList<VConnectSwitchInputDirection> directions = _directionsFor(*m_gesture);
    if (!m_direction || !directions.contains(*m_direction))
        m_direction = directions.isEmpty() ? std::nullopt : std::optional(directions.first());
    _rederive();
    Q_EMIT editChanged();
}

// Does nothing until a gesture is chosen. An index out of range takes the first direction.
void ConnectActionEditor::chooseDirection(int index)
{
    if (!m_gesture)
        return;
    const QList<VConnectSwitchInputDirection> directions = _directionsFor(*m_gesture);
    if (directions.isEmpty())
        return;
    m_direction = directions.value(index, directions.first());
    _rederive();
    Q_EMIT editChanged();
}

// An index out of range takes the first entry. With no offered switch inputs nothing changes and
// no signal is sent.
void ConnectActionEditor::chooseMapping(int index)
{
    if (isMouseCursor()) {
        const QList<VConnectMouseCursorOption> options = VConnectMouseCursorOption::orderedOptions();
        m_cursor = options.value(index, options.first());
    } else {
        const QList<VConnectActionSwitchInput> options = availableOptions();
        if (options.isEmpty())
            return;
        m_input = options.value(index, options.first());
    }
    Q_EMIT editChanged();
}

// An index out of range takes the first hold time.
void ConnectActionEditor::chooseHoldTime(int index)
{
    const QList<VConnectCounterValue> values = VConnectCounterValue::values();
    m_counter = values.value(index, values.first());
    Q_EMIT editChanged();
}

// There is no equality check, so this always emits editChanged. An empty name shows "None" but
// still differs from an unset saved key.
void ConnectActionEditor::setKey(const QString &name)
{
    m_key = name;
    Q_EMIT editChanged();
}

// Copies every value, including ones not written for this action, so later comparisons start from
// what is shown now.
void ConnectActionEditor::_markSaved()
{
    m_savedCursor = m_cursor;
    m_savedInput = m_input;
    m_savedCounter = m_counter;
    m_savedKey = m_key;
    m_savedMouseSensitivity = m_mouseSensitivity;
    m_savedScrollSensitivity = m_scrollSensitivity;
    m_savedInvertScroll = m_invertScroll;
}

// Advanced is added exactly for the actions whose _putIntoModel sets a sensitivity. The output
// device is written only where the inversion is edited.
QList<AppState::OutputPart> ConnectActionEditor::_saveParts() const
{
    using Part = AppState::OutputPart;
    if (isScrollToggle())
        return {Part::mappings, Part::advanced, Part::outputDevice};
    if (isMouseCursor())
        return {Part::mappings, Part::advanced};
    return {Part::mappings};
}

void ConnectActionEditor::_putIntoModel(VantorConnectModel &model)
{
    const bool cursor = isMouseCursor();
    ActionConfig action;
    action.actionName = m_actionName;
    action.source = m_tracerName;
    // The cursor stores its option's name and token. A switch stores its input's name and id. The
    // counter is 0 when no hold time applies.
    action.inputName = cursor ? m_cursor.displayName() : (m_input ? m_input->displayName() : QString());
    if (!cursor && m_input)
        action.inputIndex = m_input->id();
    if (cursor)
        action.cursorOption = m_cursor.storageToken();
    action.counter = holdTimeNeeded() ? m_counter.rawValue() : 0;
    if (isKeyboardOutput())
        action.keyboardKey = m_key;

    // A new action the hub took in an earlier, partly refused save is there already.
    if (m_isNew && !_existingAction()) {
        model.addAction(deviceKey(), action);
    } else {
        // Replaces every stored field except the name, so values left over from an earlier input
        // do not stay behind.
        model.updateAction(deviceKey(), m_actionName, [&action](ActionConfig &a) {
            a.source = action.source;
            a.inputName = action.inputName;
            a.inputIndex = action.inputIndex;
            a.cursorOption = action.cursorOption;
            a.keyboardKey = action.keyboardKey;
            a.counter = action.counter;
        });
    }
    // Sensitivities are stored rounded: 7.6 becomes 8.
    if (cursor)
        model.setMouseSensitivity(std::round(m_mouseSensitivity));
    if (isScrollToggle()) {
        model.setScrollSensitivity(std::round(m_scrollSensitivity));
        // Copied to a local so the lambda captures the value, not this.
        const bool invert = m_invertScroll;
        model.editOutput(deviceKey(), [invert](OutputDeviceConfig &o) { o.invertScroll = invert; });
    }
}

} // namespace vantor
