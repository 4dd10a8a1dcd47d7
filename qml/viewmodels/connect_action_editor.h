#pragma once

#include <optional>

#include <QStringList>

#include "connect_action_editing.h"
#include "vconnect_action_switch_input.h"
#include "vconnect_counter_value.h"
#include "vconnect_mouse_cursor_option.h"

namespace vantor {

// The editor of one action of a Bluetooth output, new or existing: the input
// (as gesture plus direction, or one combined list), the hold time, the key of
// a switch, and for "Mouse Cursor" / "Scroll Toggle" the output-wide
// sensitivities and scroll inversion. Each value is kept as the working one
// (what the controls show) and the saved one.
//
// Only inputs the tracer can produce in its current mode are offered; an
// existing action keeps its own input on show (a look hold, say) until the
// user chooses another.
//
// The save puts the action into the model and writes the mappings, then the
// advanced settings ("Mouse Cursor", "Scroll Toggle"), then the output device
// ("Scroll Toggle").
class ConnectActionEditor : public vantor::ConnectActionEditing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY appStateChanged)

    Q_PROPERTY(QString tracerText READ tracerText NOTIFY editChanged)
    Q_PROPERTY(bool isCompatible READ isCompatible NOTIFY editChanged)
    Q_PROPERTY(bool isMouseCursor READ isMouseCursor NOTIFY editChanged)
    Q_PROPERTY(bool isScrollToggle READ isScrollToggle NOTIFY editChanged)
    Q_PROPERTY(bool usesSplitPickers READ usesSplitPickers NOTIFY editChanged)
    Q_PROPERTY(QStringList gestureNames READ gestureNames NOTIFY editChanged)
    Q_PROPERTY(int gestureIndex READ gestureIndex NOTIFY editChanged)
    Q_PROPERTY(bool gestureChanged READ gestureChanged NOTIFY editChanged)
    Q_PROPERTY(bool showDirection READ showDirection NOTIFY editChanged)
    Q_PROPERTY(QStringList directionNames READ directionNames NOTIFY editChanged)
    Q_PROPERTY(int directionIndex READ directionIndex NOTIFY editChanged)
    Q_PROPERTY(bool directionChanged READ directionChanged NOTIFY editChanged)
    // The combined "Mapping" row; for "Mouse Cursor" its two cursor options.
    Q_PROPERTY(QStringList mappingNames READ mappingNames NOTIFY editChanged)
    Q_PROPERTY(int mappingIndex READ mappingIndex NOTIFY editChanged)
    Q_PROPERTY(bool mappingChanged READ mappingChanged NOTIFY editChanged)
    Q_PROPERTY(bool holdTimeNeeded READ holdTimeNeeded NOTIFY editChanged)
    Q_PROPERTY(QStringList holdTimeNames READ holdTimeNames CONSTANT)
    Q_PROPERTY(int holdTimeIndex READ holdTimeIndex NOTIFY editChanged)
    Q_PROPERTY(bool holdTimeChanged READ holdTimeChanged NOTIFY editChanged)
    Q_PROPERTY(bool isKeyboardOutput READ isKeyboardOutput NOTIFY editChanged)
    // The key name, or "None".
    Q_PROPERTY(QString keyText READ keyText NOTIFY editChanged)
    Q_PROPERTY(QString key READ key NOTIFY editChanged)
    Q_PROPERTY(bool keyChanged READ keyChanged NOTIFY editChanged)
    Q_PROPERTY(double mouseSensitivity READ mouseSensitivity WRITE setMouseSensitivity NOTIFY editChanged)
    Q_PROPERTY(bool mouseSensitivityChanged READ mouseSensitivityChanged NOTIFY editChanged)
    Q_PROPERTY(double scrollSensitivity READ scrollSensitivity WRITE setScrollSensitivity NOTIFY editChanged)
    Q_PROPERTY(bool scrollSensitivityChanged READ scrollSensitivityChanged NOTIFY editChanged)
    Q_PROPERTY(bool invertScroll READ invertScroll WRITE setInvertScroll NOTIFY editChanged)
    Q_PROPERTY(bool invertScrollChanged READ invertScrollChanged NOTIFY editChanged)
public:
    explicit ConnectActionEditor(QObject *parent = nullptr);

    void setDeviceKey(const QString &deviceKey) { _setDeviceKey(deviceKey); }
    void setTarget(const QString &deviceKey, const QString &actionName, bool isNew, int tracerIndex = -1);

    QString tracerText() const;
    bool isCompatible() const;
    bool isMouseCursor() const;
    bool isScrollToggle() const;
    bool usesSplitPickers() const;
    QStringList gestureNames() const;
    int gestureIndex() const;
    bool gestureChanged() const;
    bool showDirection() const;
    QStringList directionNames() const;
    int directionIndex() const;
    bool directionChanged() const;
    QStringList mappingNames() const;
    int mappingIndex() const;
    bool mappingChanged() const;
    bool holdTimeNeeded() const;
    static QStringList holdTimeNames();
    int holdTimeIndex() const { return m_counter.index(); }
    bool holdTimeChanged() const { return !m_isNew && m_counter != m_savedCounter; }
    bool isKeyboardOutput() const;
    QString key() const { return m_key.value_or(QString()); }
    QString keyText() const;
    bool keyChanged() const { return !m_isNew && m_key != m_savedKey; }
    double mouseSensitivity() const { return m_mouseSensitivity; }
    void setMouseSensitivity(double value);
    bool mouseSensitivityChanged() const { return !m_isNew && m_mouseSensitivity != m_savedMouseSensitivity; }
    double scrollSensitivity() const { return m_scrollSensitivity; }
    void setScrollSensitivity(double value);
    bool scrollSensitivityChanged() const { return !m_isNew && m_scrollSensitivity != m_savedScrollSensitivity; }
    bool invertScroll() const { return m_invertScroll; }
    void setInvertScroll(bool value);
    bool invertScrollChanged() const { return !m_isNew && m_invertScroll != m_savedInvertScroll; }
    bool hasChanges() const override;
    bool canAct() const override;

    std::optional<VConnectActionSwitchInput> selectedInput() const { return m_input; }
    QList<VConnectActionSwitchInput> availableOptions() const;

    // The pickers' handlers, by menu position.
    Q_INVOKABLE void chooseGesture(int index);
    Q_INVOKABLE void chooseDirection(int index);
    Q_INVOKABLE void chooseMapping(int index);
    Q_INVOKABLE void chooseHoldTime(int index);
    Q_INVOKABLE void setKey(const QString &name);

protected:
    void _initialize() override;
    QList<AppState::OutputPart> _saveParts() const override;
    void _putIntoModel(VantorConnectModel &model) override;
    void _markSaved() override;

private:
    QList<VConnectSwitchInputGesture> _gestures() const;
    QList<VConnectSwitchInputDirection> _directionsFor(VConnectSwitchInputGesture gesture) const;
    bool _isMomentary() const;
    void _rederive();

    QString m_tracerName;
    TracerMode m_mode = TracerMode::off;
    GestureProcessing m_processing = GestureProcessing::simple;
    VConnectMouseCursorOption m_cursor = VConnectMouseCursorOption::tilt;
    VConnectMouseCursorOption m_savedCursor = VConnectMouseCursorOption::tilt;
    std::optional<VConnectActionSwitchInput> m_input;
    std::optional<VConnectActionSwitchInput> m_savedInput;
    // The existing action's own input when the offered ones lack it.
    std::optional<VConnectActionSwitchInput> m_ownInput;
    std::optional<VConnectSwitchInputGesture> m_gesture;
    std::optional<VConnectSwitchInputDirection> m_direction;
    VConnectCounterValue m_counter = VConnectCounterValue::immediate;
    VConnectCounterValue m_savedCounter = VConnectCounterValue::immediate;
    std::optional<QString> m_key;
    std::optional<QString> m_savedKey;
    double m_mouseSensitivity = 8.0;
    double m_savedMouseSensitivity = 8.0;
    double m_scrollSensitivity = 3.0;
    double m_savedScrollSensitivity = 3.0;
    bool m_invertScroll = false;
    bool m_savedInvertScroll = false;
};

} // namespace vantor
