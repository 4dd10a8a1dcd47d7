/*
 * Builds a support report for one device: it gathers the adapter state, the device's facts, this
 * run's diagnostic record and recent change history into SupportReportFacts and prints them
 * through supportReportText. The host names are read from each model kind through hostNames.
 */
#include <QDir>

#include "change_history.h"
#include "cli_context.h"
#include "commands.h"
#include "device_settings.h"
#include "diagnostic_record.h"
#include "errors.h"
#include "support_report.h"

namespace vantor::cli {

namespace {

// "on", or why the system's Bluetooth cannot be used.
QCoro::Task<QString> adapterState(BleCentral &central)
{
    // A VantorError from requestPermissions is caught, so an adapter that cannot be used still
    // yields a report with its reason.
    try {
        co_await central.requestPermissions();
        co_return QStringLiteral("on");
    } catch (const VantorError &e) {
        co_return QString::fromStdString(e.what());
    }
}

template <typename Model>
QStringList hostNames(const Model &model);

template <>
QStringList hostNames(const VantorOneModel &model)
{
    // One name per configured Bluetooth device; an unnamed one gives an empty string.
    QStringList names;
    for (const BluetoothDeviceConfig &output : model.bluetoothDevices())
        names << output.name.value_or(QString());
    return names;
}

template <>
QStringList hostNames(const VantorConnectModel &model)
{
    // One entry per key in bluetoothDeviceKeys, empty when the key has no configuration, so
    // positions follow the keys.
    QStringList names;
    for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
        const OutputDeviceConfig *output = model.getDeviceActions(key);
        names << (output ? output->name.value_or(QString()) : QString());
    }
    return names;
}

template <typename Model>
void addDevice(SupportReportFacts &facts, const Model &model)
{
    facts.firmwareVersion = model.firmwareVersionDisplay();
    facts.batteryLevel = model.batteryLevelDisplay();
    facts.serialNumber = model.serialNumber();
    facts.hostNames = hostNames(model);
}

} // namespace

// Reads the device and prints a support report without personal data: the
// versions, the adapter's state, the device, this run's diagnostic lines (and
// where the app's are) and the settings as a profile.
QCoro::Task<int> reportCommand(CliContext &context, QStringList arguments)
{
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("report takes one device name"));
    SupportReportFacts facts;
    facts.appVersion = QStringLiteral("vantorctl " VANTOR_VERSION);
    facts.adapterState = co_await adapterState(context.central());
    const BleDevice device = co_await context.connectByName(arguments.first());
    co_await context.bluetooth().readBattery();
    const DeviceSettings settings = co_await readDeviceSettings(context, device.name);
    facts.deviceKind = profileKindName(settings.kind);
    facts.deviceAddress = device.deviceId;
    // The model used matches settings.kind.
    if (settings.kind == ProfileKind::connect)
        addDevice(facts, *settings.connect);
    else
        addDevice(facts, *settings.one);
    facts.profile = settings.profile();
    facts.diagnosticLines = DiagnosticRecord::lines();
    // The app keeps its own record in memory only, so it cannot be read from here.
    facts.diagnosticNote = QStringLiteral(
            "these are vantorctl's own lines; the app's lines stay in the running app: \"Save Support Report\" or "
            "\"Copy Support Report\" on its Device Information screen gives a report with them");
    facts.runFacts = DiagnosticRecord::facts();
    facts.privateNames = DiagnosticRecord::privateNames();
    facts.privateNumbers = DiagnosticRecord::privateNumbers();
    // Only the latest historyReportEntries changes are read, from the history keyed by kind and
    // serial number.
    const QList<HistoryEntry> changes = ChangeHistory(context.backupStore(), facts.deviceKind, facts.serialNumber).latest(historyReportEntries);
    facts.historyLines = historyReportLines(changes);
    // Host names found in those changes are added to the private names as well.
    facts.privateNames += historyHostNames(changes);
    context.out() << supportReportText(facts, QDir::homePath());
    co_return 0;
}

} // namespace vantor::cli
