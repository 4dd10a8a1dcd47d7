#pragma once

#include <QStringList>
#include <QVariantMap>

#include "settings_draft.h"

namespace vantor {

// The tracer editor: where one tracer is worn, whether it drives
// proportional control, gesture control or both (the controller: whether it
// is the body reference), and its gesture sensitivity, processing and speed.
//
// Fields: "bodyReference", "proportional", "gesture" (bool), "location",
// "sensitivity", "gestureProcessing" (the members' indices) and
// "gestureSpeed" (ms). The save writes the tracer's metadata and, only when
// that succeeded, its gesture settings; when either fails the tracer in the
// model is put back to the saved values, whether or not the screen is still
// open.
class ConnectTracerDetailForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tracerName READ tracerName WRITE setTracerName NOTIFY tracerChanged)
    Q_PROPERTY(bool tracerExists READ tracerExists NOTIFY tracerChanged)
    Q_PROPERTY(bool isController READ isController NOTIFY tracerChanged)
    // The position on the wire (T0, T1, ...), fixed when the name is set; -1 when absent.
    Q_PROPERTY(int tracerIndex READ tracerIndex NOTIFY tracerChanged)
    Q_PROPERTY(QStringList locationNames READ locationNames CONSTANT)
    Q_PROPERTY(QStringList sensitivityNames READ sensitivityNames CONSTANT)
    Q_PROPERTY(QStringList processingNames READ processingNames CONSTANT)
    // Both controls on: only "Multi-Switch" can be chosen.
    Q_PROPERTY(bool processingLocked READ processingLocked NOTIFY valuesChanged)
    // "1,000 ms": the working gesture speed, rounded.
    Q_PROPERTY(QString gestureSpeedText READ gestureSpeedText NOTIFY valuesChanged)
    // The tracer's range of motion as the model holds it: {up, down, left,
    // right}, each "20 deg".
    Q_PROPERTY(QVariantMap romTexts READ romTexts NOTIFY tracerChanged)
public:
    static inline const QString bodyReferenceField = QStringLiteral("bodyReference");
    static inline const QString proportionalField = QStringLiteral("proportional");
    static inline const QString gestureField = QStringLiteral("gesture");
    static inline const QString locationField = QStringLiteral("location");
    static inline const QString sensitivityField = QStringLiteral("sensitivity");
    static inline const QString gestureSpeedField = QStringLiteral("gestureSpeed");
    static inline const QString gestureProcessingField = QStringLiteral("gestureProcessing");

    // The gesture speed slider: 25 to 2000 ms in steps of 25.
    static constexpr double gestureSpeedMin = 25;
    static constexpr double gestureSpeedMax = 2000;
    static constexpr double gestureSpeedStep = 25;

    explicit ConnectTracerDetailForm(QObject *parent = nullptr);

    QString tracerName() const { return m_tracerName; }
    // Finds the tracer and reads it again.
    void setTracerName(const QString &name);
    bool tracerExists() const;
    bool isController() const;
    int tracerIndex() const { return m_tracerIndex; }

    static QStringList locationNames();
    static QStringList sensitivityNames();
    static QStringList processingNames();
    bool processingLocked() const;
    QString gestureSpeedText() const;
    QVariantMap romTexts() const;

    // The mode the switches stand for: for the controller body reference or
    // off; for the others proportional and/or gesture, or off.
    static TracerMode proposedMode(bool isController, bool bodyReference, bool proportional, bool gesture);

    // The two switches; turning both on selects "Multi-Switch".
    Q_INVOKABLE void setProportionalEnabled(bool on);
    Q_INVOKABLE void setGestureEnabled(bool on);
    // A tap on a processing row; refused for the two rows that are locked.
    Q_INVOKABLE void chooseGestureProcessing(int index);

Q_SIGNALS:
    void tracerChanged();

private:
    // What the save writes into the tracer.
    struct Edit {
        bool bodyReference = false;
        bool proportional = false;
        bool gesture = false;
        int location = 0;
        int sensitivity = 0;
        double gestureSpeed = 0;
        int gestureProcessing = 0;
    };
    Edit _edit() const;
    const TracerConfig *_tracer(AppState &state) const;
    void _lockProcessingIfBothOn();
    static void _apply(VantorConnectModel &model, const QString &name, bool isController, const Edit &edit);
    static QCoro::Task<bool> _saveTracer(AppState &state, QString name, bool isController, Edit edited);

    QString m_tracerName;
    int m_tracerIndex = -1;
    QMetaObject::Connection m_following;
};

} // namespace vantor
