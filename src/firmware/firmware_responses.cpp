/*
 * Reads the encrypted firmware object field by field on each call, with no caching. An absent or
 * mistyped field gives an empty list, an empty text or -1.
 */
#include "firmware_responses.h"

#include <cmath>

namespace vantor {

QList<Json> FirmwareDownloadResponse::chunks() const
{
    QList<Json> result;
    const auto it = m_encryptedFirmware.find("data");
    if (it == m_encryptedFirmware.end() || !it->is_array())
        return result;
    for (const Json &chunk : *it)
        result.append(chunk);
    return result;
}

QString FirmwareDownloadResponse::nonce() const
{
    const auto it = m_encryptedFirmware.find("nonce");
    if (it == m_encryptedFirmware.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

qint64 FirmwareDownloadResponse::fileSize() const
{
    const auto it = m_encryptedFirmware.find("filesize");
    if (it == m_encryptedFirmware.end())
        return -1;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // The bound keeps the cast within qint64's range (about 9.22e18), and NaN or infinity also
        // gives -1. 1234.9 gives 1234 and -2.5 gives -2.
        if (!std::isfinite(value) || std::abs(value) > 9.0e18)
            return -1;
        return qint64(std::trunc(value));
    }
    if (it->is_string()) {
        bool ok = false;
        // Base 10 only, so "0x10" or "12 kB" gives -1.
        const qint64 value = QString::fromStdString(it->get<std::string>()).toLongLong(&ok, 10);
        return ok ? value : -1;
    }
    return -1;
}

} // namespace vantor
