#include "scan_attached.h"

#include <QtQml/qqml.h>

namespace vantor::qml {

bool Scan::isGroup(const QObject *item)
{
    // An item declares `readonly property bool scanGroup: true` (or Scan.group: true).
    if (item->property("scanGroup").toBool())
        return true;
    const auto *attached = qobject_cast<ScanAttached *>(qmlAttachedPropertiesObject<Scan>(item, false));
    return attached && attached->group();
}

} // namespace vantor::qml
