#pragma once

#include <QString>

#include "firmware_version.h"
#include "json.h"

namespace vantor {

// Which version to install and which file to ask for, from the service's
// firmware metadata ("latest" channels and "releases" with "min_upgrade").

// The newest version of the device type's channel, "v0.0" when unknown.
QString getTargetVersion(const Json &metadata, const QString &deviceType);

// The version to install next from the current one: the target, or the first
// step of its "min_upgrade" chain that the current version may take directly.
// Returns the current version when nothing newer applies.
QString getNextUpgradeVersion(const Json &metadata, const QString &deviceType, const FirmwareVersion &current);

// "Production", "Demo" or "Development", from the millions digit of the serial number.
QString determineDeviceType(const QString &serialNumber);

// prefix#d1#d2/prefix#d1#d2_version.bin with the first two serial digits.
QString buildFirmwareFilename(const QString &serialNumber, const QString &devicePrefix, const QString &version);

// The file name as the download query wants it: a query component with "+"
// written as "%2B".
QByteArray encodeFirmwareFileQuery(const QString &fileName);

} // namespace vantor
