/*
 * Derives every key and value that the simulated service and devices share from one fixed master
 * value and HMAC-SHA256. This covers device keys from serial numbers, the service key, session
 * keys from salts, chunk tags, and a counter-mode keystream built from the same MAC.
 * firmwareImage() builds the plain image the service encrypts, and readFirmwareImage() is what the
 * device runs on the decrypted result.
 */
#include "sim_firmware_crypto.h"

#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

namespace vantor::sim::simcrypto {

namespace {
const QByteArray kMasterSecret = QByteArrayLiteral("vantor-simulator-provisioning-secret");
const QByteArray kImageMagic = QByteArrayLiteral("VANTORFW1");
// Keystream block size. An SHA-256 MAC is this many bytes, so one MAC fills one block.
constexpr int kBlock = 32;
} // namespace

QByteArray deviceKey(const QString &serialNumber)
{
    return mac(kMasterSecret, {QByteArrayLiteral("device"), serialNumber.toUtf8()});
}

QByteArray serviceKey()
{
    return mac(kMasterSecret, {QByteArrayLiteral("service")});
}

QByteArray mac(const QByteArray &key, const QList<QByteArray> &parts)
{
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, key);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The separator keeps parts such as ["ab","c"] and ["a","bc"] from hashing alike.
        if (i > 0)
            code.addData("|", 1);
        code.addData(parts[i]);
    }
    return code.result();
}

QString macText(const QByteArray &key, const QList<QByteArray> &parts)
{
    return QString::fromLatin1(mac(key, parts).toBase64());
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QString randomBase64(int count)
{
    return QString::fromLatin1(randomBytes(count).toBase64());
}

QByteArray applyKeystream(const QByteArray &key, const QByteArray &nonce, qint64 offset, const QByteArray &data)
{
    QByteArray out = data;
    qint64 block = -1;
    QByteArray stream;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qint64 position = offset + i;
        // A new MAC is computed only when the position enters another block. For offset 40,
        // position 40 lies in block 1 at byte 8.
        if (position / kBlock != block) {
            block = position / kBlock;
            QByteArray counter(8, '\0');
            // The counter is the block number as 8 little-endian bytes, so the stream depends only
            // on absolute position. This lets chunks encrypted at their own offsets be decrypted
            // as one piece.
            qToLittleEndian<qint64>(block, counter.data());
            stream = mac(key, {nonce, counter});
        }
        out[i] = char(out[i] ^ stream[position % kBlock]);
    }
    return out;
}

QString chunkTag(const QByteArray &key, const QByteArray &nonce, int chunkIndex, const QByteArray &ciphertext)
{
    // Only the first 16 bytes of the MAC are kept, so the base64 tag is 24 characters.
    return QString::fromLatin1(mac(key, {QByteArrayLiteral("tag"), nonce, QByteArray::number(chunkIndex), ciphertext})
                                       .left(16)
                                       .toBase64());
}

QByteArray sessionKey(const QByteArray &deviceKey, const QString &serverSalt, const QString &deviceSalt)
{
    return mac(deviceKey, {QByteArrayLiteral("session"), serverSalt.toUtf8(), deviceSalt.toUtf8()});
}

QByteArray firmwareImage(const QString &devicePrefix, const QString &version, int size)
{
    QByteArray image = kImageMagic + '\n' + devicePrefix.toUtf8() + '\n' + version.toUtf8() + '\n';
    QByteArray seed = mac(kMasterSecret, {QByteArrayLiteral("image"), devicePrefix.toUtf8(), version.toUtf8()});
    // The filler is a chain of MACs seeded by prefix and version, so the same arguments always
    // give the same image.
    while (image.size() < size) {
        image.append(seed);
        seed = mac(seed, {QByteArrayLiteral("next")});
    }
    // A small size can cut into the header, and a negative size gives an empty image.
    image.truncate(std::max<qsizetype>(size, 0));
    return image;
}

bool readFirmwareImage(const QByteArray &image, QString *devicePrefix, QString *version)
{
    // Only the first 256 bytes are read. A header of magic, prefix and version lines followed by
    // filler splits into at least four pieces, the fourth being the filler, which may be empty.
    const QList<QByteArray> lines = image.left(256).split('\n');
    if (lines.size() < 4 || lines[0] != kImageMagic)
        return false;
    *devicePrefix = QString::fromUtf8(lines[1]);
    *version = QString::fromUtf8(lines[2]);
    return true;
}

} // namespace vantor::sim::simcrypto
