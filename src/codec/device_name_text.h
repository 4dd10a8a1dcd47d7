#pragma once

#include <QString>

namespace vantor {

// A host name as a device reports it ("DN"): Base64 of UTF-8 bytes, with NUL
// characters dropped wherever they stand. The text as received when either
// decoding fails.
QString decodeDeviceNameText(const QString &dn);

} // namespace vantor
