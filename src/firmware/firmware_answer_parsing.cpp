/*
 * Checks firmware service answers in stages: HTTP status, then strict UTF-8, then JSON within a
 * nesting limit, then an object holding the members each step needs. parseServiceJsonObject is the
 * shared gate behind all three answer parsers. quotedAnswerExcerpt builds the short quote of the
 * body that goes with a failed HTTP status. Parser messages are dropped, so text from the body
 * reaches an error only through that excerpt.
 */
#include "firmware_answer_parsing.h"

#include <QStringDecoder>

#include "errors.h"
#include "firmware_answer_limits.h"
#include "firmware_update_exception.h"

namespace vantor {

namespace {

namespace limits = firmware_answer_limits;

// Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF),
// checked in place: the body may be megabytes.
bool isStrictUtf8(QByteArrayView bytes)
{
    // Bytes are read as unsigned, so comparisons with 0x80 and above hold whatever the signedness
    // of char.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // low and high bound only the second byte; the tighter ranges the standard needs are set
        // per lead byte below.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 are left out, as they could only start overlong two-byte forms.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // E0 followed by less than A0 would be an overlong three-byte form; ED followed by
            // more than 9F would encode a UTF-16 surrogate.
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            // F0 below 90 is overlong, and F4 above 8F would pass U+10FFFF; lead bytes F5 and up
            // fall to the else branch.
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            // Also rejects a continuation byte 80..BF met where a lead byte belongs.
            return false;
        }
        // The length test comes first, so p[1] is never read past end when a sequence is cut off.
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += length;
    }
    return true;
}

// Thrown from the parser callback to stop at the depth limit.
struct TooDeep {};

Json parseBounded(QByteArrayView text)
{
    // Stops the parse when a container would open at depth jsonDepth or deeper.
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json &) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)
            && depth >= limits::jsonDepth)
            throw TooDeep{};
        // Returning true keeps every value; the callback only guards depth.
        return true;
    };
    try {
        // TooDeep is caught before the generic parser exceptions, so the depth failure keeps its
        // own message.
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const TooDeep &) {
        throw TypeError(QStringLiteral("Firmware service response is nested too deeply"));
    } catch (const Json::exception &) {
        // The parser's own message quotes the input: say only what failed.
        throw TypeError(QStringLiteral("Firmware service response is not valid JSON"));
    }
}

QString jsonTypeName(const Json &value) { return QString::fromUtf8(value.type_name()); }

// Callers test is_string first; get_ref throws for any other type.
QString textOf(const Json &value) { return QString::fromStdString(value.get_ref<const std::string &>()); }

} // namespace

Json parseServiceJsonObject(QByteArrayView body)
{
    // The whole body is checked before parsing, so malformed bytes fail with their own message.
    if (!isStrictUtf8(body))
        throw TypeError(QStringLiteral("Firmware service response is not valid UTF-8"));
    Json parsed = parseBounded(body);
    if (!parsed.is_object())
        throw TypeError(QStringLiteral("Firmware service response is not a JSON object"));
    return parsed;
}

QString quotedAnswerExcerpt(QByteArrayView body)
{
    // A character takes at most four bytes: decode no more than can be quoted.
    const qsizetype window = limits::quotedCharacters * 4 + 4;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decodes at most 804 bytes (200 characters of up to 4 bytes each, plus 4), so a body of
    // megabytes is never decoded whole.
    const QString text = decoder(body.first(std::min(body.size(), window)));
    QString excerpt;
    qsizetype i = 0;
    // Counts characters, not UTF-16 units: a surrogate pair counts once and advances i by two.
    for (qsizetype characters = 0; i < text.size() && characters < limits::quotedCharacters; ++characters) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const qsizetype width = pair ? 2 : 1;
        // Control and format characters (terminal escapes, line breaks) never reach an output.
        const QChar::Category category = QChar::category(code);
        // A lone surrogate unit is replaced too, so the excerpt never holds half a pair.
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_Surrogate)
            excerpt += QChar(QChar::ReplacementCharacter);
        else
            excerpt += text.mid(i, width);
        i += width;
    }
    // Example: a 1000-byte ASCII body decodes 804 characters, keeps 200 and appends "...".
    if (i < text.size())
        excerpt += QStringLiteral("...");
    return excerpt;
}

FirmwareHeaders parseServerChallengeAnswer(int status, QByteArrayView body)
{
    // A status other than 200 fails before the body is read; unlike the other two steps, no
    // excerpt is quoted.
    if (status != 200)
        throw FirmwareUpdateException(QStringLiteral("Server challenge request failed (HTTP %1)").arg(status));
    const Json object = parseServiceJsonObject(body);

    FirmwareHeaders values;
    // Each key must be present as text, taken in the list's order; the first missing or null key
    // gives a FirmwareUpdateException naming it, and any other type gives TypeError.
    for (const QString &key : firmware_header::serverChallengeKeys) {
        const auto it = object.find(key.toStdString());
        if (it == object.end() || it->is_null())
            throw FirmwareUpdateException(QStringLiteral("Missing required key: ") + key);
        if (!it->is_string())
            throw TypeError(QStringLiteral("Server challenge value %1 is a %2, not a text").arg(key, jsonTypeName(*it)));
        values.set(key, textOf(*it));
    }
    return values;
}

AuthAndMetadataResponse parseAuthAndMetadataAnswer(int status, QByteArrayView body)
{
    if (status != 200) {
        throw FirmwareUpdateException(QStringLiteral("Authentication request failed (HTTP %1): ").arg(status),
                                      quotedAnswerExcerpt(body));
    }
    Json object = parseServiceJsonObject(body);
    const auto signature = object.find("vantor-device-auth-signature");
    const auto metadata = object.find("vantor-firmware-metadata");
    // Signature and metadata are required together: if either is missing or of the wrong type, the
    // same failure follows.
    if (signature == object.end() || !signature->is_string() || metadata == object.end() || !metadata->is_object())
        throw FirmwareUpdateException(QStringLiteral("Missing authentication data in response"));
    return AuthAndMetadataResponse{textOf(*signature), std::move(*metadata)};
}

FirmwareDownloadResponse parseFirmwareDownloadAnswer(int status, QByteArrayView body)
{
    if (status != 200) {
        throw FirmwareUpdateException(QStringLiteral("Firmware download failed (HTTP %1): ").arg(status),
                                      quotedAnswerExcerpt(body));
    }
    Json object = parseServiceJsonObject(body);
    const auto payload = object.find("vantor-encrypted-firmware");
    // The payload comes in two forms: an object taken as it is, or a text that itself holds the
    // JSON object.
    if (payload == object.end() || payload->is_null())
        throw FirmwareUpdateException(QStringLiteral("Missing encrypted firmware in response"));
    if (payload->is_object())
        return FirmwareDownloadResponse(std::move(*payload));
    if (!payload->is_string())
        throw FirmwareUpdateException(QStringLiteral("Unexpected firmware payload type"));

    Json inner;
    try {
        const std::string &text = payload->get_ref<const std::string &>();
        // The inner text passes the same UTF-8, depth and object checks as a whole body.
        inner = parseServiceJsonObject(QByteArrayView(text.data(), qsizetype(text.size())));
    } catch (const TypeError &) {
        // Every inner failure, whether UTF-8, depth, syntax or a non-object, is reported with this
        // one message.
        throw TypeError(QStringLiteral("Encrypted firmware text is not a JSON object of the expected form"));
    }
    return FirmwareDownloadResponse(std::move(inner));
}

} // namespace vantor
