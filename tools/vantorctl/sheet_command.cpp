#include <QGuiApplication>

#include "cli_context.h"
#include "commands.h"
#include "device_settings.h"
#include "setup_sheet.h"
#include "setup_sheet_document.h"

namespace vantor::cli {

// Reads the device and prints its setup sheet as text, or writes it as a PDF
// file (A4 or Letter from the system's locale) with --pdf FILE.
QCoro::Task<int> sheetCommand(CliContext &context, QStringList arguments)
{
    QString pdfFile;
    const qsizetype pdfAt = arguments.indexOf(QStringLiteral("--pdf"));
    if (pdfAt >= 0) {
        if (pdfAt + 1 >= arguments.size())
            throw UsageError(QStringLiteral("--pdf takes a file name"));
        pdfFile = arguments.takeAt(pdfAt + 1);
        arguments.removeAt(pdfAt);
    }
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("sheet takes one device name (and --pdf FILE)"));
    // A PDF needs fonts, which only a GUI application has (main() makes one for this command).
    if (!pdfFile.isEmpty() && !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw UsageError(QStringLiteral("--pdf cannot be used here"));
    const BleDevice device = co_await context.connectByName(arguments.first());
    const DeviceSettings settings = co_await readDeviceSettings(context, device.name);
    // The command line speaks English, numbers included.
    SetupSheetOptions options;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    const SetupSheet sheet = settings.kind == ProfileKind::connect ? setupSheet(*settings.connect, options)
                                                                   : setupSheet(*settings.one, options);
    if (pdfFile.isEmpty()) {
        context.out() << setupSheetText(sheet);
        co_return 0;
    }
    QString whyNot;
    if (!writeSetupSheetPdf(sheet, pdfFile, setupSheetPageSize(), &whyNot)) {
        context.err() << "vantorctl: " << whyNot << '\n';
        co_return 1;
    }
    co_return 0;
}

} // namespace vantor::cli
