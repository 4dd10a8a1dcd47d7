#pragma once

#include <QStringList>

#include "settings_draft.h"

namespace vantor {

// The One's gesture screen: the gesture behaviour (field "behavior", the
// GestureBehavior index; a model without one is shown and saved as Simple)
// and the duration between gestures (field "speed", milliseconds). The save
// writes the gesture group. Read once per visit and again (reload) when the
// user comes back from the advanced screen, which may have reset them.
class OneGestureForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList behaviorNames READ behaviorNames CONSTANT)
    Q_PROPERTY(QString speedText READ speedText NOTIFY valuesChanged)
public:
    static inline const QString speedField = QStringLiteral("speed");
    static inline const QString behaviorField = QStringLiteral("behavior");

    explicit OneGestureForm(QObject *parent = nullptr);

    // "Simple", "Multi-Switch", "Press and Hold", by GestureBehavior index.
    static QStringList behaviorNames();
    // The working duration, "250 ms".
    QString speedText() const;
};

} // namespace vantor
