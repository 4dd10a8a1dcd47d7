/*
 * Translates a firmware failure detail into the user's language. Each ": "-separated part is
 * matched against the table of texts this program throws, and the numbers and names captured from
 * it are filled into that text's catalogue translation. patterns() builds one anchored regular
 * expression per table entry on first use. translatedFirmwareDetail() walks the parts in order,
 * passes over exception class names, and stops translating at the first part that no pattern
 * matches. filled() substitutes in a single scan, so captured values are never expanded again.
 */
#include "firmware_error_texts.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>

namespace vantor {

namespace {

// Every part of a failure detail the firmware update writes, as thrown in
// this folder (a "%N" stands for a number or a name filled in there).
const char *const detailParts[] = {
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing server challenge data"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Bluetooth not available"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Cancelled"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Unknown error"),
        // The service's answers.
        QT_TRANSLATE_NOOP("FirmwareErrors", "Authentication request"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware download failed"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Server challenge request failed (HTTP %1)"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Authentication request failed (HTTP %1)"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware download failed (HTTP %1)"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing required key"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Server challenge value %1 is a %2, not a text"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing authentication data in response"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing encrypted firmware in response"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Unexpected firmware payload type"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Encrypted firmware text is not a JSON object of the expected form"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service response is nested too deeply"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service response is not valid JSON"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service response is not valid UTF-8"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service response is not a JSON object"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service response is larger than allowed"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service connection timed out"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service redirect refused"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service request failed"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware service request was abandoned"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Server challenge TTL expired"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Authentication TTL expired"),
        // The device's answers.
        QT_TRANSLATE_NOOP("FirmwareErrors", "Server challenge salt or message is not valid base64"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Server challenge signing failed (RSLT=%1)"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Server challenge response missing S field"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Server challenge response missing SO or SG field"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Authentication challenge failed (RSLT=%1)"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Authentication signature failed (RSLT=%1)"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Auth challenge response missing A field"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Auth challenge response missing SO or AM field"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Device encryption setup failed with code %1"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Invalid encryption setup response"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing device info"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing firmware version"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing firmware payload"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing nonce in firmware payload"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing data array in firmware payload"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Missing tag in firmware payload"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Invalid chunk in firmware payload"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware chunk data is a %1, not a text"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Firmware chunk data is not valid base64"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Init failed with RSLT=%1"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Chunk #%1 window %2 failed"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "Chunk #%1 window %2 response parse error"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "The device did not answer in time"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "The device did not answer the start of the firmware transfer in time"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "The device did not acknowledge the firmware data in time"),
        QT_TRANSLATE_NOOP("FirmwareErrors", "The Bluetooth connection is too small for firmware data messages"),
};

// Pairs the untranslated table text, which stays the catalogue key, with the expression that
// recognises a filled-in copy of it.
struct DetailPart {
    const char *source;
    QRegularExpression pattern; // the whole part, each "%N" captured
};

const QList<DetailPart> &patterns()
{
    // The lambda runs once, on the first call, because a function-local static is initialised
    // exactly once even with concurrent callers; later calls return the same list in table order.
    static const QList<DetailPart> list = [] {
        static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        QList<DetailPart> parts;
        for (const char *source : detailParts) {
            const QString text = QString::fromLatin1(source);
            // Literal stretches are escaped and each placeholder becomes a lazy capture, so "Chunk
            // #%1 window %2 failed" yields ^Chunk #(.+?) window (.+?) failed$ with the literal
            // text escaped. Anchoring both ends means a part matches only as a whole, so "Firmware
            // download failed" never matches "Firmware download failed (HTTP 503)".
            QString pattern = QStringLiteral("^");
            qsizetype from = 0;
            for (auto it = placeholder.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                pattern += QRegularExpression::escape(text.mid(from, match.capturedStart() - from))
                           + QStringLiteral("(.+?)");
                // The text after the last placeholder starts here; with no placeholder, from stays
                // 0 and the whole text becomes one escaped literal.
                from = match.capturedEnd();
            }
            pattern += QRegularExpression::escape(text.mid(from)) + QStringLiteral("$");
            parts.append({source, QRegularExpression(pattern)});
        }
        return parts;
    }();
    return list;
}

// "%N" of the translation replaced by the Nth value in one pass, so a value
// holding "%1" is left as it is.
QString filled(const QString &translation, const QStringList &values)
{
    // Scans left to right. A "%" followed by a digit n from 1 to the number of values becomes
    // value n, and both characters are consumed. "%0", a placeholder past the last value and a
    // lone "%" are copied unchanged. With "Chunk #%1 window %2 failed" and values ("3", "1") the
    // result is "Chunk #3 window 1 failed".
    QString result;
    for (qsizetype i = 0; i < translation.size(); ++i) {
        const QChar c = translation.at(i);
        if (c == QLatin1Char('%') && i + 1 < translation.size() && translation.at(i + 1).isDigit()) {
            const int n = translation.at(i + 1).digitValue();
            if (n >= 1 && n <= values.size()) {
                result += values.at(n - 1);
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// A class name the text form of a failure starts with ("FirmwareUpdateException").
bool isTypeName(const QString &part)
{
    // "StateError" and "FirmwareUpdateException" match; "Firmware download failed" does not,
    // because of its spaces and the missing suffix.
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z]*(Exception|Error)$"));
    return typeName.match(part).hasMatch();
}

} // namespace

QString translatedFirmwareDetail(const QString &detail)
{
    const QString separator = QStringLiteral(": ");
    // Joining with the same separator restores the detail, so parts left untouched come back
    // exactly as they were. A captured value that contains ": " is split as well and is then not
    // matched whole.
    QStringList parts = detail.split(separator);
    for (QString &part : parts) {
        // A class-name prefix is kept and does not end the translation, so in
        // "FirmwareUpdateException: Cancelled" the second part is still translated.
        if (isTypeName(part))
            continue;
        bool ours = false;
        for (const DetailPart &known : patterns()) {
            const QRegularExpressionMatch match = known.pattern.match(part);
            if (!match.hasMatch())
                continue;
            // capturedTexts() starts with the whole match; dropping it leaves the placeholder
            // values in %1, %2 order, e.g. ("503") for "Firmware download failed (HTTP 503)".
            QStringList values = match.capturedTexts();
            values.removeFirst();
            // The lookup runs on every call, so a translator installed later is used. Without a
            // translation Qt returns the source text, and the part comes out as it went in.
            part = filled(QCoreApplication::translate("FirmwareErrors", known.source), values);
            ours = true;
            break;
        }
        // Once an unknown part is reached, even a later part that matches the table stays as it
        // came. In "Chunk #1 window 2 failed: RSLT=5" the first part is translated and "RSLT=5"
        // ends the loop.
        if (!ours)
            break;
    }
    return parts.join(separator);
}

} // namespace vantor
