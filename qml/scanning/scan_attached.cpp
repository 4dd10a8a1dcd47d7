/*
 * Reads an item's Scan attached properties without creating them: qmlAttachedPropertiesObject is
 * called with create false, so an item that never set a Scan property gets the defaults.
 */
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

namespace {

const ScanAttached *attachedTo(const QObject *item)
{
    return qobject_cast<ScanAttached *>(qmlAttachedPropertiesObject<Scan>(item, false));
}

} // namespace

bool Scan::isStop(const QObject *item)
{
    const ScanAttached *attached = attachedTo(item);
    return attached && attached->stop();
}

bool Scan::pauses(const QObject *item)
{
    const ScanAttached *attached = attachedTo(item);
    // No attached object means the default, true, so only an explicit Scan.pauses: false stops
    // pausing.
    return !attached || attached->pauses();
}

} // namespace vantor::qml
