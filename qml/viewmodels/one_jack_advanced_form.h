#pragma once

#include "settings_draft.h"

namespace vantor {

// The jack's switch durations in milliseconds: short press (field
// "shortDuration") and long press (field "longDuration"). The save writes the
// jack group. Also resets the jack's activations and durations.
class OneJackAdvancedForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shortText READ shortText NOTIFY valuesChanged)
    Q_PROPERTY(QString longText READ longText NOTIFY valuesChanged)
public:
    static inline const QString shortField = QStringLiteral("shortDuration");
    static inline const QString longField = QStringLiteral("longDuration");

    explicit OneJackAdvancedForm(QObject *parent = nullptr);

    // The working durations: "100 ms", "1,000 ms".
    QString shortText() const;
    QString longText() const;

    // Puts the jack's factory settings (single gesture Short Press, the others
    // None, 100 ms and 1,000 ms) into the model and this screen and writes the
    // jack group. The model keeps them whatever the outcome; Refused while a
    // save or reset runs.
    Q_INVOKABLE QCoro::QmlTask resetJackSettings();
    QCoro::Task<SaveOutcome> resetToDefaults();
};

} // namespace vantor
