/*
 * Picks the firmware version and download file for a device from the service's metadata. The
 * device type, taken from the serial number, selects a channel, and the channel names the target.
 * The releases' "min_upgrade" links are then followed back until a version the device can take
 * directly is found. The file name and its query encoding are built from the serial number, a
 * prefix and that version.
 */
#include "firmware_selection.h"

namespace vantor {

namespace {

const QString kNoVersion = QStringLiteral("v0.0");
// A "min_upgrade" chain longer than this is taken to be a loop.
constexpr int kMaxUpgradeSteps = 100;

QString textOrEmpty(const Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

QString getTargetVersion(const Json &metadata, const QString &deviceType)
{
    if (!metadata.is_object())
        return kNoVersion;
    const auto latest = metadata.find("latest");
    if (latest == metadata.end() || !latest->is_object())
        return kNoVersion;
    // Only Development devices read "dev"; Demo and Production both read "public".
    const char *channel = deviceType == QLatin1String("Development") ? "dev" : "public";
    const auto member = latest->find(channel);
    if (member == latest->end() || !member->is_string())
        return kNoVersion;
    return QString::fromStdString(member->get<std::string>());
}

QString getNextUpgradeVersion(const Json &metadata, const QString &deviceType, const FirmwareVersion &current)
{
    const QString target = getTargetVersion(metadata, deviceType);
    if (current >= parseVersion(target))
        return current.toVersionText();
    const auto releases = metadata.is_object() ? metadata.find("releases") : metadata.end();
    if (!metadata.is_object() || releases == metadata.end() || !releases->is_object())
        return current.toVersionText();

    // Walks from the target towards older versions. With current v1.0, v3.0 needing v2.0 and v2.0
    // needing v1.5, the loop moves to v2.0 and then to v1.5. It returns v1.5 if that release is
    // absent, has no min_upgrade, or needs at most v1.0.
    QString candidate = target;
    for (int pass = 0; pass < kMaxUpgradeSteps; ++pass) {
        const auto release = releases->find(candidate.toStdString());
        if (release == releases->end())
            return candidate;
        const QString minUpgrade = textOrEmpty(*release, "min_upgrade");
        if (minUpgrade.isEmpty())
            return candidate;
        if (current >= parseVersion(minUpgrade))
            return candidate;
        candidate = minUpgrade;
    }
    // Reached only after kMaxUpgradeSteps moves without an answer; the chain is treated as a loop
    // and nothing newer is offered.
    return current.toVersionText();
}

QString determineDeviceType(const QString &serialNumber)
{
    if (serialNumber.size() < 7)
        return QStringLiteral("Production");
    // This is the seventh character from the end: in "12345678" it is '2', which gives
    // Development.
    const QChar millions = serialNumber.at(serialNumber.size() - 7);
    if (millions == QLatin1Char('1'))
        return QStringLiteral("Demo");
    if (millions == QLatin1Char('2'))
        return QStringLiteral("Development");
    return QStringLiteral("Production");
}

QString buildFirmwareFilename(const QString &serialNumber, const QString &devicePrefix, const QString &version)
{
    // A missing digit becomes "0". Serial "4711" with prefix "VT" and version "v1.2" gives
    // "VT#4#7/VT#4#7_v1.2.bin", and an empty serial gives "VT#0#0/VT#0#0_v1.2.bin".
    const QString d1 = serialNumber.isEmpty() ? QStringLiteral("0") : serialNumber.mid(0, 1);
    const QString d2 = serialNumber.size() < 2 ? QStringLiteral("0") : serialNumber.mid(1, 1);
    const QString stem = devicePrefix + QLatin1Char('#') + d1 + QLatin1Char('#') + d2;
    return stem + QLatin1Char('/') + stem + QLatin1Char('_') + version + QStringLiteral(".bin");
}

QByteArray encodeFirmwareFileQuery(const QString &fileName)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : fileName.toUtf8()) {
        const auto b = quint8(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-'
                || b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out.append(c);
        } else if (b == ' ') {
            out.append('+');
        } else {
            // Every other byte, including each byte of a multi-byte UTF-8 character, becomes %XY
            // in upper-case hex, so "#" is %23 and "/" is %2F.
            out.append('%');
            out.append(hex[b >> 4]);
            out.append(hex[b & 0x0F]);
        }
    }
    // The service reads "+" as a plain plus, never as a space.
    out.replace("+", "%2B");
    return out;
}

} // namespace vantor
