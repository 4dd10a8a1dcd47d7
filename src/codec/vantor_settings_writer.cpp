#include "vantor_settings_writer.h"

#include "codec_logging.h"

namespace vantor {

QCoro::Task<bool> VantorSettingsWriter::writeSettings(Json request)
{
    const std::optional<Json> reply = co_await m_sender->sendJsonRequest(std::move(request));
    if (!reply) {
        qCDebug(lcCodec) << "write: no reply object";
        co_return false;
    }
    const auto it = reply->find("RSLT");
    if (it == reply->end())
        co_return true;
    const bool success = it->is_number() && *it == 0;
    if (!success)
        qCDebug(lcCodec).noquote() << "write: rejected with RSLT" << QString::fromStdString(it->dump());
    co_return success;
}

} // namespace vantor
