#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "action_codes.h"
#include "json.h"
#include "request_sender.h"

namespace vantor {

// Sends one settings write and decides success from the reply; also turns an
// action display name into the codes the One stores.
class VantorSettingsWriter {
public:
    explicit VantorSettingsWriter(BleRequestSender *sender) : m_sender(sender) {}

    // True when a reply came and its "RSLT" is absent or 0. Transport errors
    // propagate.
    QCoro::Task<bool> writeSettings(Json request);
    // Whether the last write that gave false got a reply nobody can read (not
    // a JSON object, or a result code that is no number): the device may
    // have carried it out.
    bool lastReplyUnreadable() const { return m_lastReplyUnreadable; }

    static ActionCodes resolveActionCodes(const QString &action);
    static std::optional<int> _mouseActionCode(const QString &action);
    static std::optional<int> _keyActionCode(const QString &action);

private:
    BleRequestSender *m_sender;
    bool m_lastReplyUnreadable = false;
};

} // namespace vantor
