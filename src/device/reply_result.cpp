/*
 * Turns a reply's "RSLT" member into a ReplyResult: absent or zero accepts, any other integer
 * refuses with that code, and anything else is malformed. The byte overload decodes the body with
 * bodyAsText and treats unparsable text as carrying no result.
 */
#include "reply_result.h"

#include "body_text.h"

namespace vantor {

ReplyResult replyResultOf(const Json &reply)
{
    if (!reply.is_object())
        return {};
    const auto it = reply.find("RSLT");
    if (it == reply.end())
        return {};
    if (it->is_number_integer()) {
        const qint64 code = it->get<qint64>();
        return code == 0 ? ReplyResult{} : ReplyResult{ReplyResult::Kind::refused, code};
    }
    // A real-number zero still reads as success.
    if (it->is_number() && *it == 0)
        return {};
    // Reached for non-zero fractions such as 1.5 and for text, arrays or objects; code stays 0.
    return {ReplyResult::Kind::malformed, 0};
}

ReplyResult replyResultOf(const QByteArray &body)
{
    const QByteArray utf8 = bodyAsText(body).toUtf8();
    // Exceptions are off, so bad JSON yields a discarded value, which counts as accepted.
    const Json parsed = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (parsed.is_discarded())
        return {};
    return replyResultOf(parsed);
}

} // namespace vantor
