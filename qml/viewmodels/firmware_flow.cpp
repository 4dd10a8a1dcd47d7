/*
 * Links a device information screen to the firmware update manager of the linked device's kind,
 * which forConnect selects from the AppState. check, prepareUpdate and startUpdate start
 * coroutines that hold only guarded pointers, so they can outlive the screen. The first two hand
 * their answer to QML through toQmlTask, while the update runs unawaited and rereads the device
 * information once it succeeds. Meanwhile _onManagerChanged follows the manager's changed signal
 * and measures the transfer rate from a start point taken at the first progress report, turning it
 * into rate and time-left texts. _rewire resets that measurement whenever the app state or the
 * device kind changes.
 */
#include "firmware_flow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>

#include <cmath>

#include "firmware_battery_rule.h"

Q_LOGGING_CATEGORY(lcFirmwareScreen, "vantor.firmwarescreen", QtWarningMsg)

namespace vantor {

namespace {

// The rate over less than this is mostly noise.
constexpr qint64 kMinimumMeasureMs = 400;

// Takes its arguments by value and a guarded manager because it may resume after the caller is
// gone. Any exception from the check becomes Failed instead of reaching QML.
QCoro::Task<QVariant> runCheck(QPointer<FirmwareUpdateManager> manager, QString firmwareVersion,
                               std::optional<qint64> serialNumber)
{
    using Result = FirmwareFlow::CheckResult;
    if (!manager)
        co_return QVariant::fromValue(Result::Failed);
    // The identity is handed over before the check, so the check works with this device's version
    // and serial number.
    manager->updateDeviceInfo(firmwareVersion, serialNumber);
    try {
        const bool available = co_await manager->checkForFirmwareUpdate();
        co_return QVariant::fromValue(available ? Result::UpdateAvailable : Result::UpToDate);
    } catch (const std::exception &e) {
        qCDebug(lcFirmwareScreen).noquote() << "Check failed:" << e.what();
    }
    co_return QVariant::fromValue(Result::Failed);
}

QCoro::Task<void> runUpdate(QPointer<AppState> appState, bool forConnect, QPointer<FirmwareUpdateManager> manager,
                            bool allowUnknownBattery)
{
    if (!manager)
        co_return;
    try {
        co_await manager->performFirmwareUpdate(allowUnknownBattery);
    } catch (const std::exception &e) {
        // Refused to start: no check is held (a cancel or an error reset it).
        qCWarning(lcFirmwareScreen).noquote() << "Update not started:" << e.what();
        co_return;
    }
    // Only an update that ended error-free with the manager's success message goes on to the
    // reread. The manager or the state may have been destroyed during the long await.
    if (!manager || !appState || manager->isError() || manager->alertMessage() != FirmwareUpdateManager::successMessage)
        co_return;
    // The version the device reports now. When it restarted and the link
    // dropped, the next connection reads it instead.
    if (!appState->isConnected())
        co_return;
    // A failed reread is only logged, because the update itself has already succeeded.
    try {
        if (forConnect)
            co_await appState->loadVantorConnectInfo();
        else
            co_await appState->loadVantorOneInfo();
    } catch (const std::exception &e) {
        qCDebug(lcFirmwareScreen).noquote() << "Device information after the update not read:" << e.what();
    }
}

QCoro::Task<QVariant> readBatteryForUpdate(QPointer<AppState> appState)
{
    // The level is read fresh only while connected; otherwise the last level the Bluetooth manager
    // holds is judged. Without an AppState the level is -1.
    if (appState && appState->isConnected())
        co_await appState->bluetoothManager().readBattery();
    const int level = appState ? appState->bluetoothManager().batteryLevel() : -1;
    // The firmware battery rule decides. An unknown result, like any value the switch does not
    // list, falls through to BatteryUnknown.
    switch (updateBatteryFor(level)) {
    case UpdateBattery::sufficient:
        co_return int(FirmwareFlow::BatterySufficient);
    case UpdateBattery::low:
        co_return int(FirmwareFlow::BatteryLow);
    case UpdateBattery::unknown:
        break;
    }
    co_return int(FirmwareFlow::BatteryUnknown);
}

} // namespace

TransferTexts transferTexts(double bytesPerSecond, double bytesLeft)
{
    // Zero, negative, NaN and infinite rates give empty texts, so nothing is shown until a usable
    // rate exists.
    if (!(bytesPerSecond > 0.0) || !std::isfinite(bytesPerSecond))
        return {};
    const double kb = bytesPerSecond / 1000.0;
    // Below 100 KB/s one decimal is shown, and from 100 up a whole number: 12345 B/s gives 12.3
    // KB/s, and 150000 gives 150 KB/s.
    const QString amount = kb >= 100.0 ? QString::number(qRound(kb)) : QString::number(kb, 'f', 1);
    const QString rate = QCoreApplication::translate("FirmwareFlow", "%1 KB/s").arg(amount);
    // Seconds are rounded up, and a negative number of bytes left counts as none. For example,
    // 65000 bytes at 1000 B/s gives 65 s, shown as 1:05 left.
    const qint64 seconds = std::max<qint64>(0, qint64(std::ceil(std::max(0.0, bytesLeft) / bytesPerSecond)));
    const QString left = QCoreApplication::translate("FirmwareFlow", "%1:%2 left")
                                 .arg(seconds / 60)
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return {rate, left};
}

FirmwareFlow::FirmwareFlow(QObject *parent)
    : QObject(parent), clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

void FirmwareFlow::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    m_appState = appState;
    _rewire();
}

void FirmwareFlow::setForConnect(bool forConnect)
{
    if (m_forConnect == forConnect)
        return;
    m_forConnect = forConnect;
    _rewire();
}

FirmwareUpdateManager *FirmwareFlow::manager() const
{
    if (!m_appState)
        return nullptr;
    if (m_forConnect)
        return m_appState->vconnectFirmwareUpdateManager();
    return m_appState->firmwareUpdateManager();
}

void FirmwareFlow::_rewire()
{
    // The old manager's connection is dropped before the new one is watched, so a previous
    // manager's progress cannot feed this measurement.
    disconnect(m_connection);
    m_watched = manager();
    if (m_watched)
        m_connection = connect(m_watched, &FirmwareUpdateManager::changed, this, &FirmwareFlow::_onManagerChanged);
    // The measurement restarts and both signals fire, even when the manager stays the same.
    m_start.reset();
    m_texts = {};
    Q_EMIT managerChanged();
    Q_EMIT transferChanged();
}

void FirmwareFlow::_onManagerChanged()
{
    FirmwareUpdateManager *m = m_watched;
    const TransferTexts before = m_texts;
    // Only progress above zero counts as streaming. Before the first bytes and after the update
    // ends, the measurement is cleared.
    const bool streaming = m && m->isUpdating() && m->progress() > 0.0;
    if (!streaming) {
        m_start.reset();
        m_texts = {};
    } else {
        const qint64 now = clock();
        if (!m_start) {
            // The first report only fixes the start point; no texts appear until a later report.
            m_start = std::pair{now, m->progress()};
        } else {
            const qint64 elapsed = now - m_start->first;
            const qint64 total = m->downloadResponse() ? m->downloadResponse()->fileSize() : -1;
            // Spans under 400 ms, or an unknown file size, keep the previous texts. For example,
            // going from 10% to 30% of 200000 bytes in 2000 ms is 40000 bytes sent, which gives
            // 20000 B/s and, with 140000 bytes left, "0:07 left".
            if (elapsed >= kMinimumMeasureMs && total > 0) {
                const double sent = (m->progress() - m_start->second) * double(total);
                const double rate = sent * 1000.0 / double(elapsed);
                m_texts = transferTexts(rate, (1.0 - m->progress()) * double(total));
            }
        }
    }
    // transferChanged fires only when a shown text changes, not at every progress report.
    if (before.rate != m_texts.rate || before.timeLeft != m_texts.timeLeft)
        Q_EMIT transferChanged();
}

QCoro::QmlTask FirmwareFlow::check()
{
    FirmwareUpdateManager *m = manager();
    // Without a manager the check still goes through the same QML path and resolves to Failed.
    if (!m)
        return toQmlTask(this, runCheck(nullptr, {}, {}), QVariant(), QStringLiteral("Firmware check"));
    QString version;
    std::optional<qint64> serial;
    if (m_forConnect) {
        // m_appState is set here, because manager() returned a non-null manager.
        version = m_appState->connectModel()->firmwareVersion().value_or(QString());
        serial = m_appState->connectModel()->serialNumber();
    } else {
        version = m_appState->oneModel()->firmwareVersion().value_or(QString());
        serial = m_appState->oneModel()->serialNumber();
    }
    // The models hold 0 for a serial number they never received.
    if (serial == 0)
        serial.reset();
    // The check runs on when the screen closes; only its answer is dropped.
    return toQmlTask(this, runCheck(m, version, serial), QVariant::fromValue(CheckResult::Failed),
                     QStringLiteral("Firmware check"));
}

QCoro::QmlTask FirmwareFlow::prepareUpdate()
{
    // A battery that cannot be read counts as unknown: the user is asked.
    return toQmlTask(this, readBatteryForUpdate(m_appState), QVariant(int(BatteryUnknown)),
                     QStringLiteral("Battery read"));
}

bool FirmwareFlow::startUpdate(bool allowUnknownBattery)
{
    // An update may leave the device with its settings reset: they are saved first.
    if (m_appState && !m_appState->backUpBeforeFirmwareUpdate(m_forConnect))
        return false;
    // The returned task is not awaited, so the update carries on by itself.
    runUpdate(m_appState, m_forConnect, manager(), allowUnknownBattery);
    return true;
}

} // namespace vantor
