#pragma once

#include <QVariantList>

#include "one_gesture_action_draft.h"

namespace vantor {

// The gesture selection screen of a Bluetooth output: the quick choices by
// section, and whether the working action is one of them.
class OneGestureSelectionForm : public vantor::OneGestureActionDraft {
    Q_OBJECT
    QML_ELEMENT
    // Maps {title, actions}: "No Action" [None], "Mouse", "Letters", "Numbers", "Special".
    Q_PROPERTY(QVariantList quickSections READ quickSections CONSTANT)
    Q_PROPERTY(bool isCustomSelection READ isCustomSelection NOTIFY valuesChanged)
public:
    explicit OneGestureSelectionForm(QObject *parent = nullptr);

    static QVariantList quickSections();
    static QStringList quickActions();
    // Neither "None" nor a quick choice: an action picked from All Actions.
    bool isCustomSelection() const;
    static bool isCustom(const QString &action);
};

} // namespace vantor
