#include "accessible_value_events.h"

namespace vantor::qml {

bool AccessibleValueEvents::silence(QObject *control)
{
    if (!control || control->metaObject()->indexOfSignal("valueChanged()") < 0)
        return false;
    // The attached object is a child of its control; its class is private to
    // Qt, so it is found by name and its value slot disconnected by signature.
    bool silenced = false;
    for (QObject *child : control->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") != 0)
            continue;
        if (child->metaObject()->indexOfSlot("valueChanged()") < 0)
            continue;
        silenced = QObject::disconnect(control, SIGNAL(valueChanged()), child, SLOT(valueChanged())) || silenced;
    }
    return silenced;
}

} // namespace vantor::qml
