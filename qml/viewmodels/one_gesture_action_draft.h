#pragma once

#include "settings_draft.h"

namespace vantor {

// The action of one gesture of one of the One's Bluetooth outputs (field
// "action"): the output by deviceIndex, the gesture by gestureType ("single",
// "double", "triple"). Setting either reads the model again. The save puts
// the action into the model and writes the whole output.
class OneGestureActionDraft : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The gesture selection and all-actions screens derive from it.")
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY targetChanged)
    // The output as a route gives it ("1"); anything but a number is no output (-1).
    Q_PROPERTY(QString deviceIndexText READ deviceIndexText WRITE setDeviceIndexText NOTIFY targetChanged)
    Q_PROPERTY(QString gestureType READ gestureType WRITE setGestureType NOTIFY targetChanged)
public:
    static inline const QString actionField = QStringLiteral("action");

    explicit OneGestureActionDraft(QObject *parent = nullptr);

    int deviceIndex() const { return m_deviceIndex; }
    void setDeviceIndex(int index);
    QString deviceIndexText() const { return QString::number(m_deviceIndex); }
    void setDeviceIndexText(const QString &text);
    QString gestureType() const { return m_gestureType; }
    void setGestureType(const QString &type);

    // "Single Gesture", "Double Gesture", "Triple Gesture"; any other type is the single one.
    static QString titleFor(const QString &gestureType);

Q_SIGNALS:
    void targetChanged();

private:
    int m_deviceIndex = 0;
    QString m_gestureType = QStringLiteral("single");
};

} // namespace vantor
