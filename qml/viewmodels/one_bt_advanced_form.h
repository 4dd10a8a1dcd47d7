#pragma once

#include "settings_draft.h"

namespace vantor {

// The action durations of one of the One's Bluetooth outputs in milliseconds:
// single click, double click and keystroke (fields "singleClick",
// "doubleClick", "keystroke"). An index that is no output reads 100, 200 and
// 100. The save writes the whole output. Also resets the output.
class OneBtAdvancedForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY deviceIndexChanged)
    Q_PROPERTY(QString singleClickText READ singleClickText NOTIFY valuesChanged)
    Q_PROPERTY(QString doubleClickText READ doubleClickText NOTIFY valuesChanged)
    Q_PROPERTY(QString keystrokeText READ keystrokeText NOTIFY valuesChanged)
public:
    static inline const QString singleClickField = QStringLiteral("singleClick");
    static inline const QString doubleClickField = QStringLiteral("doubleClick");
    static inline const QString keystrokeField = QStringLiteral("keystroke");

    explicit OneBtAdvancedForm(QObject *parent = nullptr);

    int deviceIndex() const { return m_deviceIndex; }
    void setDeviceIndex(int index);

    // The working durations rounded to whole milliseconds: "137 ms".
    QString singleClickText() const;
    QString doubleClickText() const;
    QString keystrokeText() const;

    // Puts the output's factory settings (single click 75, double click 150,
    // keystroke 75; actions "A", "None", "None") into the model and this
    // screen and writes the output. The model keeps them whatever the
    // outcome; Refused while a save or reset runs.
    Q_INVOKABLE QCoro::QmlTask resetOutput();
    QCoro::Task<SaveOutcome> resetToDefaults();

Q_SIGNALS:
    void deviceIndexChanged();

private:
    std::optional<BluetoothDeviceConfig> _device(AppState &state) const;

    int m_deviceIndex = 0;
};

} // namespace vantor
