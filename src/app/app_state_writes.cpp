#include <algorithm>
#include <exception>
#include <utility>

#include <QPointer>

#include "app_logging.h"
#include "app_state.h"
#include "errors.h"
#include "model_settings_copy.h"

namespace vantor {

void AppState::_confirm(bool connect)
{
    if (connect)
        copySettings(*m_connectModel, *m_connectConfirmed);
    else
        copySettings(*m_oneModel, *m_oneConfirmed);
}

void AppState::_revert(bool connect)
{
    if (connect)
        copySettings(*m_connectConfirmed, *m_connectModel);
    else
        copySettings(*m_oneConfirmed, *m_oneModel);
}

void AppState::revertToConfirmed()
{
    _revert(false);
    _revert(true);
}

bool AppState::_notStarted(bool connect, const QString &why)
{
    Q_UNUSED(connect);
    qCDebug(lcApp).noquote() << "write not started:" << why;
    m_lastWrite = DeviceWriteResult{};
    m_lastWrite.refusal = why;
    return false;
}

bool AppState::_notBackedUp(bool connect)
{
    _notStarted(connect, m_lastBackupError);
    m_lastWrite.notBackedUp = true;
    return false;
}

QCoro::Task<bool> AppState::_writeOk(bool connect, std::vector<DeviceWriteStep> steps)
{
    const DeviceWriteResult result = co_await _write(connect, std::move(steps));
    // The operations that answer true or false pass transport and device errors on.
    if (const std::exception_ptr error = std::exchange(m_lastWriteError, nullptr))
        std::rethrow_exception(error);
    co_return result.ok();
}

QCoro::Task<bool> AppState::runInWriteTurn(bool connect, std::function<QCoro::Task<bool>()> operation)
{
    QPointer<AppState> self(this);
    const DeviceWriteQueue::Turn turn = co_await m_writeQueue.takeForOperation();
    if (!self)
        co_return false;
    if (!turn.granted())
        co_return _notStarted(connect, turn.refusal());
    co_return co_await operation();
}

QCoro::Task<DeviceWriteResult> AppState::_write(bool connect, std::vector<DeviceWriteStep> steps, WrittenGroup onWritten)
{
    QPointer<AppState> self(this);
    // After the write before it, whose failure may have changed the model.
    const DeviceWriteQueue::Turn turn = co_await m_writeQueue.take();
    if (!self)
        co_return DeviceWriteResult{};
    if (!turn.granted()) {
        _notStarted(connect, turn.refusal());
        co_return m_lastWrite;
    }
    if (!isConnected()) {
        _notStarted(connect, tr("No device is connected."));
        co_return m_lastWrite;
    }
    m_lastWriteError = nullptr;
    DeviceWriteResult result;
    result.started = true;
    _beginHistory(connect);
    // A refusal leaves the device as it was; a lost or unreadable reply or a
    // lost link leaves it unknown, and so does a group written from a model
    // of its own (a profile's), which is confirmed only when the whole write
    // succeeds.
    bool deviceUnknown = false;
    bool unconfirmedWritten = false;
    std::exception_ptr error;
    VantorSettingsWriter writer(m_requestSender);
    for (size_t i = 0; i < steps.size(); ++i) {
        bool ok = false;
        try {
            ok = co_await steps[i].write(&writer);
            if (!ok && writer.lastReplyUnreadable()) {
                // The device may have carried it out: read it again.
                result.write.failure = QStringLiteral("the device's reply could not be read");
                deviceUnknown = true;
            } else if (!ok) {
                result.write.failure = QStringLiteral("the device did not accept the write");
            }
        } catch (const DeviceError &e) {
            result.write.failure = e.message();
            error = std::current_exception();
        } catch (const VantorError &e) {
            result.write.failure = e.message();
            deviceUnknown = true;
            error = std::current_exception();
        } catch (const std::exception &e) {
            result.write.failure = QString::fromUtf8(e.what());
            deviceUnknown = true;
            error = std::current_exception();
        }
        if (!self)
            co_return result;
        if (!ok) {
            for (size_t j = i; j < steps.size(); ++j)
                result.write.notWritten << steps[j].group;
            break;
        }
        result.write.written << steps[i].group;
        // Only what this group carried is now known to be on the device; a
        // later write of the chain may still be refused.
        if (steps[i].confirm) {
            steps[i].confirm(ConfirmedSettings{m_oneConfirmed.get(), m_connectConfirmed.get()});
        } else {
            deviceUnknown = true;
            unconfirmedWritten = true;
        }
        if (onWritten)
            onWritten(steps[i].group);
    }
    m_lastWrite = result;

    if (result.write.ok()) {
        // A profile's groups are confirmed by its caller, which records them then.
        if (std::all_of(steps.begin(), steps.end(), [](const DeviceWriteStep &step) { return bool(step.confirm); }))
            _recordHistory(connect, result.write.written);
        co_return result;
    }
    qCWarning(lcApp).noquote() << "write stopped at" << result.write.notWritten.first() << "-" << result.write.failure
                               << "; written:" << result.write.written.join(QStringLiteral(", "));
    _revert(connect);
    bool readAgain = false;
    if (deviceUnknown && _isLinked(connect)) {
        try {
            if (connect)
                co_await loadVantorConnectSettings();
            else
                co_await loadVantorOneSettings();
            readAgain = true;
        } catch (const std::exception &e) {
            qCWarning(lcApp).noquote() << "settings not read again after the failed write:" << e.what();
        }
        if (!self)
            co_return result;
    }
    // What the device took of groups written from a model of their own is
    // known, and recorded, once the device is read in full (on the next link
    // at the latest).
    if (unconfirmedWritten && !readAgain)
        _postponeHistory(connect, result.write.written);
    else
        _recordHistory(connect, result.write.written);
    m_lastWriteError = error;
    co_return result;
}

} // namespace vantor
