#pragma once

#include <optional>
#include <utility>

#include <QStringList>

#include "connect_action_editing.h"
#include "vconnect_counter_value.h"

namespace vantor {

// The editor of one action of the system output ("Pause/Resume", "Next
// Device", "Sleep"): the tracer, and the input chosen as a gesture text and a
// direction text, with the hold time for "Hold". Working and saved copies of
// each. Only gestures and directions whose input the tracer can produce in
// its mode are offered; an existing action keeps its own (a look hold, say)
// on show until the user chooses another.
class ConnectSystemActionEditor : public vantor::ConnectActionEditing {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool tracerFound READ tracerFound NOTIFY editChanged)
    Q_PROPERTY(QString tracerText READ tracerText NOTIFY editChanged)
    Q_PROPERTY(QStringList gestureNames READ gestureNames NOTIFY editChanged)
    Q_PROPERTY(int gestureIndex READ gestureIndex NOTIFY editChanged)
    Q_PROPERTY(bool gestureChanged READ gestureChanged NOTIFY editChanged)
    Q_PROPERTY(bool showDirection READ showDirection NOTIFY editChanged)
    Q_PROPERTY(QStringList directionNames READ directionNames NOTIFY editChanged)
    Q_PROPERTY(int directionIndex READ directionIndex NOTIFY editChanged)
    Q_PROPERTY(bool directionChanged READ directionChanged NOTIFY editChanged)
    Q_PROPERTY(bool showHoldTime READ showHoldTime NOTIFY editChanged)
    Q_PROPERTY(QStringList holdTimeNames READ holdTimeNames CONSTANT)
    Q_PROPERTY(int holdTimeIndex READ holdTimeIndex NOTIFY editChanged)
    Q_PROPERTY(bool holdTimeChanged READ holdTimeChanged NOTIFY editChanged)
public:
    explicit ConnectSystemActionEditor(QObject *parent = nullptr);

    void setTarget(const QString &actionName, bool isNew, int tracerIndex = -1);

    // The gestures a tracer offers for a system action, and the directions of
    // one: those whose composed input the tracer can produce.
    static QStringList systemGestures(TracerMode mode, GestureProcessing processing);
    static QStringList systemDirections(TracerMode mode, GestureProcessing processing, const QString &gesture);
    // Gesture and direction texts to an input name and back. With a direction,
    // "Double Gesture" and "Triple Gesture" name their look inputs, as
    // "Single Gesture" does, so the direction shown is the one the hub gets;
    // "Hold" with "Point Left" or "Point Right" names a look hold.
    static QString composeInputName(const QString &gesture, const std::optional<QString> &direction);
    static std::pair<QString, std::optional<QString>> decomposeInputName(const QString &inputName);

    bool tracerFound() const;
    QString tracerText() const;
    QString tracerName() const { return m_tracerName; }
    QString gesture() const { return m_gesture; }
    std::optional<QString> direction() const { return m_direction; }
    QStringList gestureNames() const;
    int gestureIndex() const;
    bool gestureChanged() const { return !m_isNew && m_gesture != m_savedGesture; }
    bool showDirection() const { return !directionNames().isEmpty(); }
    QStringList directionNames() const;
    int directionIndex() const;
    bool directionChanged() const { return !m_isNew && m_direction != m_savedDirection; }
    bool showHoldTime() const { return m_gesture == QLatin1String("Hold"); }
    static QStringList holdTimeNames();
    int holdTimeIndex() const { return m_counter.index(); }
    bool holdTimeChanged() const { return !m_isNew && m_counter != m_savedCounter; }
    bool hasChanges() const override;
    bool canAct() const override;

    Q_INVOKABLE void chooseGesture(int index);
    Q_INVOKABLE void chooseDirection(int index);
    Q_INVOKABLE void chooseHoldTime(int index);

protected:
    void _initialize() override;
    QList<AppState::OutputPart> _saveParts() const override { return {AppState::OutputPart::mappings}; }
    void _putIntoModel(VantorConnectModel &model) override;
    void _markSaved() override;

private:
    const TracerConfig *_tracer() const;
    // The direction a save composes: the one shown.
    std::optional<QString> _shownDirection() const;

    QString m_tracerName;
    QString m_savedTracerName;
    QString m_gesture;
    QString m_savedGesture;
    std::optional<QString> m_direction;
    std::optional<QString> m_savedDirection;
    VConnectCounterValue m_counter = VConnectCounterValue::immediate;
    VConnectCounterValue m_savedCounter = VConnectCounterValue::immediate;
    // The existing action's own gesture and direction, shown although not offered.
    QString m_ownGesture;
    std::optional<QString> m_ownDirection;
};

} // namespace vantor
