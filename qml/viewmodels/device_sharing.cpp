/*
 * Builds the two things the Device screen hands out about the linked device: a setup sheet and a
 * plain-text support report, each from the Connect or One model that forConnect selects. The free
 * functions deviceSetupSheet and deviceSupportReport do the building. DeviceSharing keeps the last
 * result (m_sheet as a shared pointer to a const sheet, m_report as text) and emits sheetChanged
 * or reportChanged when prepareSheet or prepareReport replaces it. Saving the sheet as PDF and
 * printing it make the sheet on demand if none was prepared. Copying and saving the report use
 * whatever prepareReport last made, so it must run first.
 */
#include "device_sharing.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QUrl>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include "change_history.h"
#include "diagnostic_record.h"
#include "setup_sheet.h"
#include "settings_profile.h"
#include "setup_sheet_document.h"
#include "support_report.h"
#include "vocabulary.h"

namespace vantor {

namespace {

QString localPath(const QString &file)
{
    const QUrl url(file);
    return url.isLocalFile() ? url.toLocalFile() : file;
}

// "on", or why the system's Bluetooth could not be used at the last refresh.
QString adapterStateText(AppState::BluetoothIssue issue)
{
    switch (issue) {
    case AppState::NoIssue: return QStringLiteral("on");
    case AppState::AccessDenied: return QStringLiteral("access denied");
    case AppState::ServiceUnavailable: return QStringLiteral("Bluetooth service not running");
    case AppState::NoAdapter: return QStringLiteral("no adapter");
    case AppState::PoweredOff: return QStringLiteral("turned off");
    case AppState::OtherIssue: return QStringLiteral("not usable");
    }
    // Reached only for a value outside the listed enumerators, because the switch has no default.
    return QStringLiteral("unknown");
}

// A template so one body serves both the Connect and the One model, which are separate types with
// these same accessors.
template <typename Model>
void addDevice(SupportReportFacts &facts, const Model &model)
{
    facts.firmwareVersion = model.firmwareVersionDisplay();
    facts.batteryLevel = model.batteryLevelDisplay();
    facts.serialNumber = model.serialNumber();
    facts.profile = settingsProfile(model);
}

} // namespace

SetupSheet deviceSetupSheet(const AppState &appState, bool forConnect, const QLocale &locale)
{
    SetupSheetOptions options;
    options.locale = locale;
    options.nameText = vocabularyText;
    // The chosen model is dereferenced directly, so the AppState must already hold a model of that
    // kind.
    return forConnect ? setupSheet(*appState.connectModel(), options) : setupSheet(*appState.oneModel(), options);
}

QString deviceSupportReport(AppState &appState, bool forConnect)
{
    SupportReportFacts facts;
    facts.appVersion = QStringLiteral("Vantor Setup %1").arg(QCoreApplication::applicationVersion());
    facts.adapterState = adapterStateText(appState.bluetoothIssue());
    facts.deviceKind = forConnect ? QStringLiteral("Connect") : QStringLiteral("One");
    // The address stays empty when no device is connected.
    if (const auto &device = appState.bluetoothManager().connectedDevice())
        facts.deviceAddress = device->deviceId;
    if (forConnect) {
        const VantorConnectModel &model = *appState.connectModel();
        addDevice(facts, model);
        // Adds one host name per fixed Connect key, in key order. A key with no output or no name
        // still adds an empty entry, so positions in hostNames match the key list.
        for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
            const OutputDeviceConfig *output = model.getDeviceActions(key);
            facts.hostNames << (output ? output->name.value_or(QString()) : QString());
        }
    } else {
        const VantorOneModel &model = *appState.oneModel();
        addDevice(facts, model);
        // The One lists only its configured outputs, and an unnamed one adds an empty string.
        for (const BluetoothDeviceConfig &output : model.bluetoothDevices())
            facts.hostNames << output.name.value_or(QString());
    }
    facts.diagnosticLines = DiagnosticRecord::lines();
    facts.runFacts = DiagnosticRecord::facts();
    facts.privateNames = DiagnosticRecord::privateNames();
    facts.privateNumbers = DiagnosticRecord::privateNumbers();
    // The history is looked up by device kind and serial number, and only the latest
    // historyReportEntries entries are taken.
    const QList<HistoryEntry> changes = ChangeHistory(appState.backupStore(), facts.deviceKind, facts.serialNumber).latest(historyReportEntries);
    facts.historyLines = historyReportLines(changes);
    // Host names found in the history join the run's own private names before the text is made.
    facts.privateNames += historyHostNames(changes);
    return supportReportText(facts, QDir::homePath());
}

DeviceSharing::DeviceSharing(QObject *parent) : QObject(parent) {}

void DeviceSharing::setAppState(AppState *appState)
{
    // Assigning the same state again emits nothing.
    if (m_appState == appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
}

void DeviceSharing::setForConnect(bool forConnect)
{
    if (m_forConnect == forConnect)
        return;
    m_forConnect = forConnect;
    // forConnect shares appStateChanged with appState, which matches its NOTIFY in the property
    // declaration.
    Q_EMIT appStateChanged();
}

QString DeviceSharing::sheetText() const
{
    // Empty until a sheet has been prepared.
    return m_sheet ? setupSheetText(*m_sheet) : QString();
}

QString DeviceSharing::sheetTitle() const
{
    return m_sheet ? m_sheet->title : QString();
}

bool DeviceSharing::canPrint() const
{
    // The print dialog is a widget: only an application with widgets can show it.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void DeviceSharing::prepareSheet()
{
    // Without an AppState, any previous sheet stays and no signal is emitted.
    if (!m_appState)
        return;
    // A new const sheet replaces the old pointer instead of changing the old sheet, so a print
    // dialog that is still open keeps the sheet it was opened with.
    m_sheet = std::make_shared<const SetupSheet>(deviceSetupSheet(*m_appState, m_forConnect));
    Q_EMIT sheetChanged();
}

QString DeviceSharing::saveSheetPdf(const QString &file)
{
    // The sheet is made only on first use. A sheet prepared earlier is written as it is, even if
    // the model has changed since.
    if (!m_sheet)
        prepareSheet();
    QString whyNot;
    // m_sheet can still be empty here when there is no AppState.
    if (!m_sheet || !writeSetupSheetPdf(*m_sheet, localPath(file), setupSheetPageSize(), &whyNot))
        return tr("The setup sheet could not be saved.");
    return {};
}

void DeviceSharing::printSheet()
{
    // Early exits also report printFinished(false), so the screen hears back even when no dialog
    // appears.
    if (!canPrint()) {
        Q_EMIT printFinished(false);
        return;
    }
    if (!m_sheet)
        prepareSheet();
    if (!m_sheet) {
        Q_EMIT printFinished(false);
        return;
    }
    // The printer lives on the heap because the dialog is opened without blocking; the finished
    // handler deletes it.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageSize(setupSheetPageSize());
    // The print dialog offers it as the file name when printing to a file.
    printer->setDocName(safeFileName(m_sheet->title));
    auto *dialog = new QPrintDialog(printer);
    dialog->setWindowTitle(m_sheet->title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The guarded pointer lets the handler tell whether this view model was destroyed while the
    // dialog was open; in that case no signal is emitted.
    QPointer<DeviceSharing> self(this);
    // The handler holds its own reference to the sheet, so neither a later prepareSheet nor the
    // destruction of this object can free it before printing.
    const std::shared_ptr<const SetupSheet> sheet = m_sheet;
    connect(dialog, &QDialog::finished, dialog, [self, printer, sheet](int result) {
        const bool accepted = result == QDialog::Accepted;
        if (accepted)
            printSetupSheet(*sheet, *printer);
        delete printer;
        if (self)
            Q_EMIT self->printFinished(accepted);
    });
    // open() returns at once, and the outcome arrives only through the finished handler.
    dialog->open();
}

void DeviceSharing::prepareReport()
{
    if (!m_appState)
        return;
    // The report is rebuilt in full each time from the current model, the diagnostic record and
    // the change history.
    m_report = deviceSupportReport(*m_appState, m_forConnect);
    Q_EMIT reportChanged();
}

void DeviceSharing::copyReport()
{
    // Nothing is copied until a report exists, and a null clipboard is skipped.
    if (m_report.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_report);
}

QString DeviceSharing::saveReport(const QString &file)
{
    const QString path = localPath(file);
    const QByteArray text = m_report.toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile out(path);
    // A short write also counts as a failure. The message names the path in native form and gives
    // the file's error text.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), out.errorString());
    return {};
}

} // namespace vantor
