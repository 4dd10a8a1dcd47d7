/*
 * Decodes a reported host name in two strict stages, and returns the input unchanged if either
 * stage rejects it.
 */
#include "device_name_text.h"

#include "base64_text.h"

namespace vantor {

QString decodeDeviceNameText(const QString &dn)
{
    const auto bytes = decodeBase64Strict(dn);
    if (!bytes)
        return dn;
    auto text = decodeUtf8Strict(*bytes);
    if (!text)
        return dn;
    text->remove(QChar(0));
    return *text;
}

} // namespace vantor
