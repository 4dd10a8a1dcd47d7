#pragma once

#include <optional>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>
#include <QCoro/QCoroQml>

#include "app_state.h"
#include "settings_draft.h"
#include "vconnect_counter_value.h"

namespace vantor {

// The editor of one action of the system output ("Pause/Resume", "Next
// Device", "Sleep"): the tracer, and the input chosen as a gesture text and a
// direction text, with the hold time for "Hold". Working and saved copies of
// each; initialised once when QML has set every property (or by initialize()).
class ConnectSystemActionEditor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString actionName MEMBER m_actionName NOTIFY appStateChanged)
    Q_PROPERTY(bool isNew MEMBER m_isNew NOTIFY appStateChanged)
    Q_PROPERTY(int tracerIndex MEMBER m_tracerIndex NOTIFY appStateChanged)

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
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY editChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
public:
    explicit ConnectSystemActionEditor(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    void setTarget(const QString &actionName, bool isNew, int tracerIndex = -1);

    void classBegin() override {}
    void componentComplete() override { initialize(); }
    Q_INVOKABLE void initialize();

    // The gestures a tracer offers for a system action, and the directions of one.
    static QStringList systemGestures(TracerMode mode, GestureProcessing processing);
    static QStringList systemDirections(TracerMode mode, const QString &gesture);
    // Gesture and direction texts to an input name and back. With a direction,
    // "Double Gesture" and "Triple Gesture" name their look inputs, as
    // "Single Gesture" does, so the direction shown is the one the hub gets.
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
    bool hasChanges() const;
    bool isSaving() const { return m_isSaving; }

    Q_INVOKABLE void chooseGesture(int index);
    Q_INVOKABLE void chooseDirection(int index);
    Q_INVOKABLE void chooseHoldTime(int index);

    // Resolves to a SettingsDraft.SaveOutcome; refused while a save runs.
    Q_INVOKABLE QCoro::QmlTask save();
    QCoro::Task<SettingsDraft::SaveOutcome> saveChanges();
    // Removes the action and starts writing the mappings without waiting.
    Q_INVOKABLE void deleteAction();

Q_SIGNALS:
    void appStateChanged();
    void editChanged();
    void isSavingChanged();

private:
    struct Written;
    static QCoro::Task<SettingsDraft::SaveOutcome> _runSave(QPointer<ConnectSystemActionEditor> self,
                                                            QPointer<AppState> state, Written written);
    const TracerConfig *_tracer() const;
    void _setSaving(bool saving);

    QPointer<AppState> m_appState;
    QString m_actionName;
    bool m_isNew = false;
    int m_tracerIndex = -1;
    bool m_initialised = false;
    bool m_isSaving = false;

    QString m_tracerName;
    QString m_savedTracerName;
    QString m_gesture;
    QString m_savedGesture;
    std::optional<QString> m_direction;
    std::optional<QString> m_savedDirection;
    VConnectCounterValue m_counter = VConnectCounterValue::immediate;
    VConnectCounterValue m_savedCounter = VConnectCounterValue::immediate;
};

} // namespace vantor
