#pragma once

#include <QStringList>

#include "settings_draft.h"

namespace vantor {

// The One's advanced gesture screen: the sensitivity range (field
// "sensitivity", the PresetThreshold index) and the motion type of the body
// part the device is worn on (field "motionType", the MotionType index). The
// save writes the advanced gesture group. Also resets every gesture setting.
class OneGestureAdvancedForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList sensitivityNames READ sensitivityNames CONSTANT)
    Q_PROPERTY(QStringList motionTypeNames READ motionTypeNames CONSTANT)
public:
    static inline const QString sensitivityField = QStringLiteral("sensitivity");
    static inline const QString motionTypeField = QStringLiteral("motionType");

    explicit OneGestureAdvancedForm(QObject *parent = nullptr);

    // "Low", "Default", "High" and "Auto", "Linear", "Rotational", by index.
    static QStringList sensitivityNames();
    static QStringList motionTypeNames();

    // Puts the factory gesture settings (body part auto, 250 ms, motion type
    // auto, sensitivity Default, behaviour Simple) into the model and this
    // screen, then writes the gesture group and the advanced group (the second
    // even when the first fails). The model keeps the reset values whatever
    // the outcome; Refused while a save or reset runs.
    Q_INVOKABLE QCoro::QmlTask resetGestureSettings();
    QCoro::Task<SaveOutcome> resetToDefaults();

private:
    static QCoro::Task<bool> _writeBothGroups(AppState &state);

    bool m_resetting = false;
};

} // namespace vantor
