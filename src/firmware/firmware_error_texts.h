#pragma once

#include <QString>

namespace vantor {

// A firmware failure's detail in the user's language. A detail is a chain of
// parts joined by ": " ("Firmware download failed: Firmware service response
// is not valid JSON"); each part written by this program is looked up in the
// "FirmwareErrors" catalogue, its numbers and names put back into the
// translation. From the first part that is not ours on (a service's answer,
// a library's words) the rest stays as it came.
QString translatedFirmwareDetail(const QString &detail);

} // namespace vantor
