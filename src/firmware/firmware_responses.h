#pragma once

#include <QList>
#include <QString>

#include "json.h"

namespace vantor {

// The successful answer of the authentication endpoint.
struct AuthAndMetadataResponse {
    QString deviceAuthSignature;
    Json firmwareMetadata; // an object
};

// The firmware image encrypted for one device: chunks with tags, a nonce and
// the plain file size.
class FirmwareDownloadResponse {
public:
    explicit FirmwareDownloadResponse(Json encryptedFirmware) : m_encryptedFirmware(std::move(encryptedFirmware)) {}

    const Json &encryptedFirmware() const { return m_encryptedFirmware; }
    // "data" as a list; empty when absent or not an array.
    QList<Json> chunks() const;
    // "nonce"; "" when absent.
    QString nonce() const;
    // "filesize": integers as is, reals truncated, decimal texts parsed; -1 otherwise.
    qint64 fileSize() const;

private:
    Json m_encryptedFirmware;
};

} // namespace vantor
