/*
 * Reads the "A" object of a device-information reply into a ConnectionStatusReply whose four
 * fields are each optional. The helpers treat a missing or null member as absent, and raise
 * TypeError naming the member, the expected kind and the JSON type found. The serial number alone
 * is lenient: it takes an integer or a numeric text, drops anything else without an error, and
 * passes any value read to DiagnosticRecord::notePrivateNumber.
 */
#include "diagnostic_record.h"
#include "bluetooth_response_parser.h"

#include "errors.h"

namespace vantor {

namespace {

// Always throws; the type checks below rely on [[noreturn]], so no get<> runs after a failed
// check.
[[noreturn]] void wrongType(const char *key, const char *expected, const Json &value)
{
    throw TypeError(QStringLiteral("Device information member \"%1\" should be %2, not %3")
                            .arg(QLatin1String(key), QLatin1String(expected), QLatin1String(value.type_name())));
}

// Null and missing are one case, so a member sent as null leaves its field unset instead of
// failing a type check.
const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace

std::optional<ConnectionStatusReply> parseConnectionStatus(const Json &reply)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto a = reply.find("A");
    if (a == reply.end() || !a->is_object())
        return std::nullopt;

    ConnectionStatusReply status;
    if (const Json *sn = member(*a, "SN")) {
        if (sn->is_number_integer()) {
            status.serialNumber = sn->get<qint64>();
        } else if (sn->is_string()) {
            bool ok = false;
            // Surrounding whitespace is trimmed, so " 123 " gives 123; text that is not a whole
            // integer leaves serialNumber unset without an error.
            const qint64 parsed = QString::fromStdString(sn->get<std::string>()).trimmed().toLongLong(&ok);
            if (ok)
                status.serialNumber = parsed;
        }
    }
    // Noted only once a value was read, from either the integer or the text form.
    if (status.serialNumber)
        DiagnosticRecord::notePrivateNumber(*status.serialNumber);
    if (const Json *v = member(*a, "V")) {
        if (!v->is_string())
            wrongType("V", "text", *v);
        status.firmwareVersion = QString::fromStdString(v->get<std::string>());
    }
    if (const Json *bt = member(*a, "BT")) {
        if (!bt->is_array())
            wrongType("BT", "an array", *bt);
        QList<int> statuses;
        for (const Json &element : *bt) {
            if (!element.is_number_integer())
                wrongType("BT", "an array of integers", *bt);
            statuses.append(element.get<int>());
        }
        status.bluetoothStatuses = statuses;
    }
    if (const Json *od = member(*a, "OD")) {
        if (!od->is_number_integer())
            wrongType("OD", "an integer", *od);
        status.outputDeviceStatus = od->get<int>();
    }
    return status;
}

} // namespace vantor
