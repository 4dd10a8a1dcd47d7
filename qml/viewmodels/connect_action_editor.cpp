#include "connect_action_editor.h"

#include <cmath>
#include <exception>

#include <QLoggingCategory>

#include "connect_action_texts.h"
#include "vconnect_bluetooth_action_options.h"
#include "vconnect_output_actions.h"
#include "vocabulary.h"

Q_LOGGING_CATEGORY(lcActionEditor, "vantor.actions.editor", QtWarningMsg)

namespace vantor {

namespace {

const QString scrollToggleName = QStringLiteral("Scroll Toggle");

} // namespace

struct ConnectActionEditor::Written {
    QString deviceKey;
    QString actionName;
    bool isNew = false;
    bool isMouseCursor = false;
    bool isScrollToggle = false;
    // The saved values, to put back when the device refused the save.
    QString savedSource;
    std::optional<QString> savedKey;
    int savedCounter = 0;
    std::optional<QString> savedCursorOption;
    QString savedInputName;
    std::optional<int> savedInputIndex;
    double savedMouseSensitivity = 8.0;
    double savedScrollSensitivity = 3.0;
    bool savedInvertScroll = false;
};

ConnectActionEditor::ConnectActionEditor(QObject *parent) : QObject(parent) {}

void ConnectActionEditor::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
}

void ConnectActionEditor::setTarget(const QString &deviceKey, const QString &actionName, bool isNew, int tracerIndex)
{
    m_deviceKey = deviceKey;
    m_actionName = actionName;
    m_isNew = isNew;
    m_tracerIndex = tracerIndex;
    Q_EMIT appStateChanged();
}

void ConnectActionEditor::initialize()
{
    if (m_initialised || !m_appState)
        return;
    m_initialised = true;
    const VantorConnectModel &model = *m_appState->connectModel();
    const QList<TracerConfig> &tracers = model.tracers();

    const ActionConfig *existing = nullptr;
    if (const OutputDeviceConfig *output = model.getDeviceActions(m_deviceKey)) {
        for (const ActionConfig &action : output->actions) {
            if (action.actionName == m_actionName) {
                existing = &action;
                break;
            }
        }
    }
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
    if (index >= tracers.size())
        index = 0;
    if (!tracers.isEmpty()) {
        m_tracerName = tracers.at(index).name;
        m_mode = tracers.at(index).mode;
        m_processing = tracers.at(index).gestureProcessing;
    }

    const QList<VConnectActionSwitchInput> options = availableOptions();
    if (m_isNew) {
        if (isMouseCursor())
            m_cursor = m_savedCursor = VConnectMouseCursorOption::gyro;
        else if (!options.isEmpty())
            m_input = m_savedInput = options.first();
        m_counter = m_savedCounter = VConnectCounterValue::immediate;
        m_key = QStringLiteral("A"); // a new switch sends "A" unless changed
        m_savedKey.reset();
    } else if (existing) {
        if (isMouseCursor()) {
            m_cursor = m_savedCursor = VConnectMouseCursorOption::fromStorageToken(existing->cursorOption);
        } else {
            m_input = existing->inputIndex ? VConnectActionSwitchInput::fromRawValue(*existing->inputIndex) : std::nullopt;
            if (!m_input && !options.isEmpty())
                m_input = options.first();
            m_savedInput = m_input;
        }
        m_counter = m_savedCounter = VConnectCounterValue::fromRawValue(existing->counter);
        m_key = m_savedKey = existing->keyboardKey;
    }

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

    m_mouseSensitivity = m_savedMouseSensitivity = model.mouseSensitivity();
    m_scrollSensitivity = m_savedScrollSensitivity = model.scrollSensitivity();
    const OutputDeviceConfig *output = model.getDeviceActions(m_deviceKey);
    m_invertScroll = m_savedInvertScroll = output ? output->invertScroll : false;
    Q_EMIT editChanged();
}

QList<VConnectActionSwitchInput> ConnectActionEditor::availableOptions() const
{
    return VConnectBluetoothActionOptions::optionsFor(m_actionName, m_processing, m_mode);
}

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

bool ConnectActionEditor::isCompatible() const
{
    if (isMouseCursor())
        return m_mode == TracerMode::proportional || m_mode == TracerMode::proportionalAndGesture;
    return !availableOptions().isEmpty();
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
    return m_gesture ? std::max(0, int(_gestures().indexOf(*m_gesture))) : 0;
}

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

bool ConnectActionEditor::_isMomentary() const
{
    return m_actionName.endsWith(QLatin1String("Press & Hold")) || m_actionName.startsWith(QLatin1String("Manual Switch"));
}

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

void ConnectActionEditor::_rederive()
{
    if (m_gesture)
        m_input = VConnectActionSwitchInput::matchingUserOption(m_direction, *m_gesture, availableOptions());
}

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

void ConnectActionEditor::chooseHoldTime(int index)
{
    const QList<VConnectCounterValue> values = VConnectCounterValue::values();
    m_counter = values.value(index, values.first());
    Q_EMIT editChanged();
}

void ConnectActionEditor::setKey(const QString &name)
{
    m_key = name;
    Q_EMIT editChanged();
}

void ConnectActionEditor::_markSaved()
{
    m_savedCursor = m_cursor;
    m_savedInput = m_input;
    m_savedCounter = m_counter;
    m_savedKey = m_key;
    m_savedMouseSensitivity = m_mouseSensitivity;
    m_savedScrollSensitivity = m_scrollSensitivity;
    m_savedInvertScroll = m_invertScroll;
    Q_EMIT editChanged();
}

void ConnectActionEditor::_setSaving(bool saving)
{
    if (m_isSaving == saving)
        return;
    m_isSaving = saving;
    Q_EMIT isSavingChanged();
}

QCoro::QmlTask ConnectActionEditor::save()
{
    return connect_actions::outcomeForQml(this, saveChanges());
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionEditor::saveChanges()
{
    if (m_isSaving || !m_appState || !m_initialised)
        return connect_actions::refusedOutcome();
    _setSaving(true);

    const bool cursor = isMouseCursor();
    ActionConfig action;
    action.actionName = m_actionName;
    action.source = m_tracerName;
    action.inputName = cursor ? m_cursor.displayName() : (m_input ? m_input->displayName() : QString());
    if (!cursor && m_input)
        action.inputIndex = m_input->id();
    if (cursor)
        action.cursorOption = m_cursor.storageToken();
    action.counter = holdTimeNeeded() ? m_counter.rawValue() : 0;
    if (isKeyboardOutput())
        action.keyboardKey = m_key;

    Written written;
    written.deviceKey = m_deviceKey;
    written.actionName = m_actionName;
    written.isNew = m_isNew;
    written.isMouseCursor = cursor;
    written.isScrollToggle = isScrollToggle();
    written.savedSource = m_tracerName;
    written.savedKey = m_savedKey;
    written.savedCounter = m_savedCounter.rawValue();
    if (cursor) {
        written.savedCursorOption = m_savedCursor.storageToken();
        written.savedInputName = m_savedCursor.displayName();
    } else {
        written.savedInputName = m_savedInput ? m_savedInput->displayName() : QString();
        if (m_savedInput)
            written.savedInputIndex = m_savedInput->id();
    }
    written.savedMouseSensitivity = m_savedMouseSensitivity;
    written.savedScrollSensitivity = m_savedScrollSensitivity;
    written.savedInvertScroll = m_savedInvertScroll;

    VantorConnectModel &model = *m_appState->connectModel();
    if (m_isNew) {
        model.addAction(m_deviceKey, action);
    } else {
        model.updateAction(m_deviceKey, m_actionName, [&action](ActionConfig &a) {
            a.source = action.source;
            a.inputName = action.inputName;
            a.inputIndex = action.inputIndex;
            a.cursorOption = action.cursorOption;
            a.keyboardKey = action.keyboardKey;
            a.counter = action.counter;
        });
    }
    if (cursor)
        model.setMouseSensitivity(std::round(m_mouseSensitivity));
    if (written.isScrollToggle) {
        model.setScrollSensitivity(std::round(m_scrollSensitivity));
        const bool invert = m_invertScroll;
        model.editOutput(m_deviceKey, [invert](OutputDeviceConfig &o) { o.invertScroll = invert; });
    }
    return _runSave(this, m_appState, std::move(written));
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionEditor::_runSave(QPointer<ConnectActionEditor> self,
                                                                      QPointer<AppState> state, Written written)
{
    bool ok = false;
    try {
        ok = co_await state->saveVantorConnectOutputMappings(written.deviceKey);
        if (ok && (written.isMouseCursor || written.isScrollToggle))
            ok = co_await state->saveVantorConnectOutputAdvanced(written.deviceKey);
        if (ok && written.isScrollToggle)
            ok = co_await state->saveVantorConnectOutputDevice(written.deviceKey);
    } catch (const std::exception &e) {
        qCWarning(lcActionEditor).noquote() << "Action not saved:" << e.what();
        ok = false;
    }
    // The model must say what the device holds, even when the screen has
    // closed meanwhile.
    if (!ok && state)
        _undo(*state->connectModel(), written);
    if (self) {
        if (ok)
            self->_markSaved();
        self->_setSaving(false);
    }
    co_return ok ? SettingsDraft::Saved : SettingsDraft::Failed;
}

void ConnectActionEditor::_undo(VantorConnectModel &model, const Written &w)
{
    if (w.isNew) {
        model.removeAction(w.deviceKey, w.actionName);
    } else {
        model.updateAction(w.deviceKey, w.actionName, [&w](ActionConfig &a) {
            a.source = w.savedSource;
            a.keyboardKey = w.savedKey;
            a.counter = w.savedCounter;
            a.inputName = w.savedInputName;
            if (w.isMouseCursor)
                a.cursorOption = w.savedCursorOption;
            else
                a.inputIndex = w.savedInputIndex;
        });
    }
    if (w.isMouseCursor)
        model.setMouseSensitivity(w.savedMouseSensitivity);
    if (w.isScrollToggle) {
        model.setScrollSensitivity(w.savedScrollSensitivity);
        const bool invert = w.savedInvertScroll;
        model.editOutput(w.deviceKey, [invert](OutputDeviceConfig &o) { o.invertScroll = invert; });
    }
}

void ConnectActionEditor::deleteAction()
{
    if (!m_appState || m_isNew)
        return;
    m_appState->connectModel()->removeAction(m_deviceKey, m_actionName);
    // Not awaited: the editor leaves at once and reports nothing.
    [](QPointer<AppState> state, QString key) -> QCoro::Task<void> {
        try {
            const bool written = co_await state->saveVantorConnectOutputMappings(key);
            if (!written)
                qCWarning(lcActionEditor) << "Mappings after a delete not written";
        } catch (const std::exception &e) {
            qCWarning(lcActionEditor).noquote() << "Mappings after a delete not written:" << e.what();
        }
    }(m_appState, m_deviceKey);
}

} // namespace vantor
