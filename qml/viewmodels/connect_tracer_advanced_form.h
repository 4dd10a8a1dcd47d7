#pragma once

#include <QStringList>
#include <QVariantMap>

#include "settings_draft.h"

namespace vantor {

// A tracer's advanced settings: the proportional deadzones (one set shared by
// the three Bluetooth outputs, shown as whole percentages) and the gesture
// detector's motion type and sensitivity range; and the reset of the tracer.
//
// Fields: "motionType", "preset" (the members' indices) and the percentages
// "tiltUpDz", "tiltDownDz", "tiltLeftDz", "tiltRightDz", "upDownAxialDz",
// "leftRightAxialDz", read from the deadzones of "bt1" (defaults when it has
// none). Tilt left 30 % is -0.3 as the first element of XC; up/down axial is
// XA and left/right axial YA.
//
// The save writes the gesture group when the motion type or range changed,
// then, when that worked and a percentage changed, the deadzones to all three
// outputs. On a failure the model gets back the tracer's stored motion type
// and range (even when only the deadzones failed) and the deadzones it had;
// the edits stay as unsaved changes.
class ConnectTracerAdvancedForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tracerName READ tracerName WRITE setTracerName NOTIFY tracerChanged)
    Q_PROPERTY(int tracerIndex READ tracerIndex NOTIFY tracerChanged)
    // Sections by the tracer's mode as the model holds it.
    Q_PROPERTY(bool showDeadzones READ showDeadzones NOTIFY tracerChanged)
    Q_PROPERTY(bool showGesture READ showGesture NOTIFY tracerChanged)
    Q_PROPERTY(QStringList motionTypeNames READ motionTypeNames CONSTANT)
    Q_PROPERTY(QStringList presetNames READ presetNames CONSTANT)
    // Per percentage field: "50 %".
    Q_PROPERTY(QVariantMap percentTexts READ percentTexts NOTIFY valuesChanged)
    Q_PROPERTY(bool hasGestureChanges READ hasGestureChanges NOTIFY valuesChanged)
    Q_PROPERTY(bool hasDeadzoneChanges READ hasDeadzoneChanges NOTIFY valuesChanged)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY isResettingChanged)
    Q_PROPERTY(int percentMin READ percentMin CONSTANT)
    Q_PROPERTY(int percentMax READ percentMax CONSTANT)
public:
    static inline const QString motionTypeField = QStringLiteral("motionType");
    static inline const QString presetField = QStringLiteral("preset");
    static inline const QString tiltUpField = QStringLiteral("tiltUpDz");
    static inline const QString tiltDownField = QStringLiteral("tiltDownDz");
    static inline const QString tiltLeftField = QStringLiteral("tiltLeftDz");
    static inline const QString tiltRightField = QStringLiteral("tiltRightDz");
    static inline const QString upDownAxialField = QStringLiteral("upDownAxialDz");
    static inline const QString leftRightAxialField = QStringLiteral("leftRightAxialDz");
    static constexpr int percentMinimum = 5;
    static constexpr int percentMaximum = 95;
    static constexpr int percentStep = 5;

    explicit ConnectTracerAdvancedForm(QObject *parent = nullptr);

    QString tracerName() const { return m_tracerName; }
    void setTracerName(const QString &name);
    int tracerIndex() const { return m_tracerIndex; }
    bool showDeadzones() const;
    bool showGesture() const;
    static QStringList motionTypeNames();
    static QStringList presetNames();
    static QStringList percentFields();
    QVariantMap percentTexts() const;
    bool hasGestureChanges() const;
    bool hasDeadzoneChanges() const;
    bool isResetting() const { return m_isResetting; }
    int percentMin() const { return percentMinimum; }
    int percentMax() const { return percentMaximum; }

    // Minus (direction < 0) or plus: five points, within 5 to 95.
    Q_INVOKABLE void step(const QString &field, int direction);
    // The slider moved: its value rounded.
    Q_INVOKABLE void setFromSlider(const QString &field, double percent);

    // Puts the tracer's settings and every output's deadzones back to the
    // factory values on the device; on success shows them. Resolves to a
    // SaveOutcome; Refused while a reset runs or for a tracer the model does
    // not have (nothing is sent).
    Q_INVOKABLE QCoro::QmlTask resetTracer();
    QCoro::Task<SaveOutcome> resetTracerSettings();

Q_SIGNALS:
    void tracerChanged();
    void isResettingChanged();

private:
    // The edited values as the save writes them.
    struct Edit {
        int motionType = 0;
        int preset = 0;
        QList<int> percents; // in percentFields() order
    };
    Edit _edit(bool saved) const;
    TracerMode _mode() const;
    void _setResetting(bool resetting);
    static QCoro::Task<bool> _saveAdvanced(AppState &state, QString name, Edit edited, Edit stored);
    static QCoro::Task<SaveOutcome> _runReset(QPointer<ConnectTracerAdvancedForm> self, QPointer<AppState> state, int index);

    QString m_tracerName;
    int m_tracerIndex = -1;
    bool m_isResetting = false;
    QMetaObject::Connection m_following;
};

} // namespace vantor
