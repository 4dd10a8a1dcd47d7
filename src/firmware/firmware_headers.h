#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>

namespace vantor {

// Every value exchanged during one check-and-update, sent as HTTP request
// headers. Keeps entries in the order they were first added; setting an
// existing key replaces its value in place. The values are secrets of the
// exchange: never log them.
class FirmwareHeaders {
public:
    using Entry = std::pair<QString, QString>;

    void set(const QString &key, const QString &value);
    std::optional<QString> value(const QString &key) const;
    bool contains(const QString &key) const { return value(key).has_value(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }
    const QList<Entry> &entries() const { return m_entries; }
    QStringList keys() const;

private:
    QList<Entry> m_entries;
};

// Keys of the header map, in the order the sequence first adds them.
namespace firmware_header {
inline const QString serverChallengeMessage = QStringLiteral("vantor-server-challenge-message");
inline const QString serverChallengeServerSalt = QStringLiteral("vantor-server-challenge-server-salt");
inline const QString deviceAuthServerSalt = QStringLiteral("vantor-device-auth-server-salt");
inline const QString encryptionServerSalt = QStringLiteral("vantor-encryption-server-salt");
inline const QString serverChallengeKeyCiphertext = QStringLiteral("vantor-server-challenge-key-ciphertext");
inline const QString serverChallengeTimestamp = QStringLiteral("vantor-server-challenge-timestamp");
inline const QString serverChallengeSignature = QStringLiteral("vantor-server-challenge-signature");
inline const QString deviceSerialNumber = QStringLiteral("vantor-device-serial-number");
inline const QString serverChallengeDeviceSalt = QStringLiteral("vantor-server-challenge-device-salt");
inline const QString serverChallengeDeviceSignature = QStringLiteral("vantor-server-challenge-device-signature");
inline const QString deviceAuthDeviceSalt = QStringLiteral("vantor-device-auth-device-salt");
inline const QString deviceAuthMessage = QStringLiteral("vantor-device-auth-message");
inline const QString deviceAuthSignature = QStringLiteral("vantor-device-auth-signature");
inline const QString encryptionDeviceSalt = QStringLiteral("vantor-encryption-device-salt");

// The seven keys of the server challenge answer, in the order they are read.
inline const QStringList serverChallengeKeys = {serverChallengeMessage,       serverChallengeServerSalt,
                                                deviceAuthServerSalt,         encryptionServerSalt,
                                                serverChallengeKeyCiphertext, serverChallengeTimestamp,
                                                serverChallengeSignature};
} // namespace firmware_header

} // namespace vantor
