/*
 * Sends one settings request and maps its reply to success. It also records in
 * m_lastReplyUnreadable whether a failure came with no reply object or a non-numeric result code.
 */
#include "vantor_settings_writer.h"

#include "codec_logging.h"
#include "reply_result.h"

namespace vantor {

QCoro::Task<bool> VantorSettingsWriter::writeSettings(Json request)
{
    // Reset before each send, so the flag only ever describes this write.
    m_lastReplyUnreadable = false;
    const std::optional<Json> reply = co_await m_sender->sendJsonRequest(std::move(request));
    if (!reply) {
        qCDebug(lcCodec) << "write: no reply object";
        m_lastReplyUnreadable = true;
        co_return false;
    }
    const ReplyResult result = replyResultOf(*reply);
    if (const auto code = result.refusalCode()) {
        qCDebug(lcCodec) << "write: rejected with result code" << *code;
    } else if (!result.isAccepted()) {
        qCDebug(lcCodec) << "write: rejected, the result code is not a number";
        // Only this case and the missing reply set the flag; a numeric refusal leaves it false.
        m_lastReplyUnreadable = true;
    }
    co_return result.isAccepted();
}

} // namespace vantor
