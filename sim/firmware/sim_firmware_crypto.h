#pragma once

#include <QByteArray>
#include <QString>

namespace vantor::sim {

// Stand-in cryptography shared by the simulated firmware service and the
// simulated devices. Keyed hashes (HMAC-SHA256) play the part of signatures,
// and a keyed-hash keystream that of the cipher; both sides derive a device's
// key from its serial number, as if it had been provisioned at the factory.
// Not secure and not meant to be: it only makes tampering and mis-relaying
// detectable.
namespace simcrypto {

QByteArray deviceKey(const QString &serialNumber);
QByteArray serviceKey();

// Keyed hash of the given parts joined with "|".
QByteArray mac(const QByteArray &key, const QList<QByteArray> &parts);
// The same as standard padded base64 text.
QString macText(const QByteArray &key, const QList<QByteArray> &parts);

QByteArray randomBytes(int count);
QString randomBase64(int count);

// XORs data with the keystream of (key, nonce) starting at the given offset.
QByteArray applyKeystream(const QByteArray &key, const QByteArray &nonce, qint64 offset, const QByteArray &data);
// The 16-byte tag of one encrypted chunk, as base64 (24 characters).
QString chunkTag(const QByteArray &key, const QByteArray &nonce, int chunkIndex, const QByteArray &ciphertext);

// Session key of one encryption setup.
QByteArray sessionKey(const QByteArray &deviceKey, const QString &serverSalt, const QString &deviceSalt);

// The plain image the service hands out: a small header naming the product and
// version, then filler.
QByteArray firmwareImage(const QString &devicePrefix, const QString &version, int size);
// Reads the product and version back from a decrypted image; false when it is not one.
bool readFirmwareImage(const QByteArray &image, QString *devicePrefix, QString *version);

} // namespace simcrypto

} // namespace vantor::sim
