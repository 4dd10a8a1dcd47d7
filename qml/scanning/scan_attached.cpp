#include "scan_attached.h"

#include <QtQml/qqml.h>

namespace vantor::qml {

bool Scan::isGroup(const QObject *item)
{
    const auto *attached = qobject_cast<ScanAttached *>(qmlAttachedPropertiesObject<Scan>(item, false));
    return attached && attached->group();
}

} // namespace vantor::qml
