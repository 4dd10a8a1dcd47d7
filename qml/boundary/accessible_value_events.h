#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantor::qml {

// Qt Quick's Accessible attached object sends every change of a control's
// `value` to assistive technology, which speaks it as a bare number ("275").
// A control that speaks its value with the unit itself ("275 ms") stops those
// events here, so that each step is heard once. The value stays readable
// through the control's value interface (its current value and range).
class AccessibleValueEvents : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Whether the value events of `control` were stopped (false when it has
    // no Accessible attached object watching its value).
    Q_INVOKABLE static bool silence(QObject *control);
};

} // namespace vantor::qml
