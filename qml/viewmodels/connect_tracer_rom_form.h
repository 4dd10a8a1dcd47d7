#pragma once

#include <QVariantMap>

#include "settings_draft.h"

namespace vantor {

// The range of motion of one tracer: the largest tilt angles (degrees) that
// proportional control maps to the whole mouse range. Fields "tiltUp",
// "tiltDown", "tiltLeft", "tiltRight" (reals; 10 each for a tracer the model
// does not have). The save writes the tracer's proportional group; the two
// yaw angles stay as they are.
//
// An angle stored outside the slider's 2 to 90 is shown as it is: its text
// says the stored number, the slider's thumb rests at the nearer end, and
// nothing changes until the user moves the slider or steps towards the range.
class ConnectTracerRomForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tracerName READ tracerName WRITE setTracerName NOTIFY tracerChanged)
    // Per field: "20 degrees".
    Q_PROPERTY(QVariantMap angleTexts READ angleTexts NOTIFY valuesChanged)
    Q_PROPERTY(double angleMin READ angleMin CONSTANT)
    Q_PROPERTY(double angleMax READ angleMax CONSTANT)
public:
    static inline const QString tiltUpField = QStringLiteral("tiltUp");
    static inline const QString tiltDownField = QStringLiteral("tiltDown");
    static inline const QString tiltLeftField = QStringLiteral("tiltLeft");
    static inline const QString tiltRightField = QStringLiteral("tiltRight");
    static constexpr double angleMinimum = 2;
    static constexpr double angleMaximum = 90;
    static constexpr double angleStep = 1;
    // The angles of a tracer the model does not have.
    static constexpr double missingTracerAngle = 10;

    explicit ConnectTracerRomForm(QObject *parent = nullptr);

    QString tracerName() const { return m_tracerName; }
    void setTracerName(const QString &name);
    QVariantMap angleTexts() const;
    double angleMin() const { return angleMinimum; }
    double angleMax() const { return angleMaximum; }

    // Minus (direction < 0) or plus: one degree, within 2 to 90.
    Q_INVOKABLE void step(const QString &field, int direction);
    // The slider moved to this angle.
    Q_INVOKABLE void setFromSlider(const QString &field, double angle);

Q_SIGNALS:
    void tracerChanged();

private:
    void _addAngle(const QString &name, double RangeOfMotion::*angle);
    static QCoro::Task<bool> _saveAngles(AppState &state, QString name);

    QString m_tracerName;
};

} // namespace vantor
