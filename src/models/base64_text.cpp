/*
 * Strict decoders for Base64 text and UTF-8 bytes. Each returns nothing on bad input rather than a
 * partly decoded result.
 */
#include "base64_text.h"

#include <QStringDecoder>

namespace vantor {

std::optional<QByteArray> decodeBase64Strict(const QString &text)
{
    // Padded Base64 comes in groups of four characters, so a length such as 6 is refused before
    // decoding.
    if (text.size() % 4 != 0)
        return std::nullopt;
    for (QChar c : text) {
        // Refuses non-ASCII characters so that toLatin1 below only ever sees ASCII.
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

std::optional<QString> decodeUtf8Strict(const QByteArray &bytes)
{
    // Stateless makes an incomplete sequence at the end count as an error instead of being kept
    // for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace vantor
