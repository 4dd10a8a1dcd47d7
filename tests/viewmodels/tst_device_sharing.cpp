/*
 * Checks the sharing features for both device kinds. These are the printed setup sheet with its
 * page size and the locale used for numbers and dates, translated firmware error texts, names for
 * exported files, and the support report with its diagnostic record. The sheet tests build a sheet
 * from a linked test device, write it as a PDF and read the text back with pdftotext, so the
 * checks see what a reader of the file sees. The report tests put host names, serial numbers,
 * addresses, folders and payloads into the device state and the diagnostic record, then check that
 * DeviceSharing's report never shows them in full. Translations, the default locale and the
 * diagnostic record are process-wide, so tests that change them set them back.
 */
#include <optional>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "change_history.h"
#include "device_sharing.h"
#include "diagnostic_record.h"
#include "firmware_update_error.h"
#include "linked_connect.h"
#include "linked_one.h"
#include "settings_profile.h"
#include "setup_sheet_document.h"
#include "support_report.h"
#include "translations.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// The PDF's text as a reader of the file gets it, one line per text line.
QString pdfText(const QString &file, int *pages = nullptr)
{
    // The tool is looked up on the search path; without it the whole run stops, because every
    // sheet check depends on it.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        qFatal("pdftotext (poppler-utils) is missing: run scripts/install-deps");
    QProcess process;
    // Given - as the output file, pdftotext writes UTF-8 text to standard output, so no second
    // temporary file is needed.
    process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // A run that fails or takes longer than 20 seconds returns an empty text, so every expected
    // line in the caller is reported missing.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    // Compatibility forms (a ligature a font may still use) as their letters.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    if (pages)
        *pages = int(text.count(QLatin1Char('\f')));
    return text;
}

// Only de picks German; any other code falls back to US English.
QLocale localeOf(const QString &language)
{
    return language == QLatin1String("de") ? QLocale(QLocale::German, QLocale::Germany)
                                           : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

class TestDeviceSharing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and resets translations and the default locale to US English, so a
    // test that installed German leaves no German behind.
    void cleanup() { qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The sheet of each demo device, printed to PDF and read back as text,
    // says what the device holds, in the app's language, on one or two pages.
    void sheetPdfSaysWhatTheDeviceDoes_data()
    {
        // Lines are matched as substrings of the extracted text, so some stop early, such as a
        // label whose value is not checked. A line ending in ": %1" is a date the test fills in.
        // The German rows also expect German digit grouping, as in 1.000 ms.
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("One, English") << false << "en"
                << QStringList{"Setup Sheet: Vantor One", "Serial number: 100200345", "Firmware version: 1.4.2",
                               "Bluetooth Device 1: Office PC (Connected)", "Single Gesture: clicks the left mouse button",
                               "Bluetooth Device 2: Tablet (Paired)", "Single Gesture: presses the Space key",
                               "Bluetooth Device 3: Not Paired", "Gesture Behavior: ", "Body Part: ",
                               "Duration Between Gestures: 250 ms", "Single Click: ", "Keystroke: ", "Jack",
                               "Single Gesture: gives a short switch press", "Long Press: 1,000 ms", "Date: %1"};
        QTest::newRow("Connect, English") << true << "en"
                << QStringList{"Setup Sheet: Vantor Connect", "Serial number: 200300456", "Firmware version: 2.1.0",
                               "Mouse Sensitivity: 8 of 15", "Scroll Sensitivity: 3 of 5", "Tracer Indicators: On",
                               "Tracer A: Proportional (the pointer follows its tilt), Location: Head",
                               "Tracer C: Off", "Range of Motion: Up 20°, Down 20°, Left 20°, Right 20°",
                               "Tilt Up Deadzone: 50 %", "Sensitivity Level: Medium", "Duration Between Gestures: 500 ms",
                               "Motion Type: Auto", "Gesture Behavior: Multi-Switch",
                               "Controller: Body Reference (cancels the body's own movement",
                               "Bluetooth Device 1: Desktop (Connected)", "Tracer A, Head: moves the mouse pointer, by ",
                               "Tracer B, Single Gesture: types the letter A",
                               "Tracer B, Double Gesture: types the letter B; Hold Time: 1 Second",
                               "Tracer A, Right Tilt Hold: holds the left mouse button down", "Invert Scroll: On",
                               "Bluetooth Device 2: Not Paired", "Tracer B, Single Gesture: types the letter H",
                               "General", "Tracer B, Triple Gesture: pauses or resumes the device"};
        QTest::newRow("One, German") << false << "de"
                << QStringList{"Einrichtungsblatt: Vantor One", "Seriennummer: 100200345", "Firmware-Version: 1.4.2",
                               "Bluetooth-Gerät 1: Office PC (Verbunden)", "Einzelgeste: klickt die linke Maustaste",
                               "Bluetooth-Gerät 2: Tablet (Gekoppelt)", "Pause zwischen Gesten: 250 ms",
                               "Bluetooth-Gerät 3: Nicht gekoppelt", "Klinkenbuchse", "Langer Druck: 1.000 ms",
                               "Datum: %1"};
        QTest::newRow("Connect, German") << true << "de"
                << QStringList{"Einrichtungsblatt: Vantor Connect", "Seriennummer: 200300456",
                               "Mausempfindlichkeit: 8 von 15", "Tracer-Anzeigen: Ein",
                               "Bluetooth-Gerät 1: Desktop (Verbunden)", "Tracer A, Kopf: bewegt den Mauszeiger",
                               "tippt den Buchstaben A", "Haltezeit: 1 Sekunde", "Bluetooth-Gerät 2: Nicht gekoppelt",
                               "Bewegungsumfang: Oben 20°", "Scrollrichtung umkehren: Ein", "Allgemein",
                               "hält die linke Maustaste gedrückt"};
    }
    void sheetPdfSaysWhatTheDeviceDoes()
    {
        QFETCH(bool, connect);
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        const QLocale locale = localeOf(language);
        QCOMPARE(qml::installTranslations(*qApp, locale), language == QLatin1String("en") ? QString() : language);
        // Only the fixture for this row's device is built; state points into it, and both
        // optionals live until the end of the test.
        std::optional<test::LinkedOne> one;
        std::optional<test::LinkedConnect> hub;
        AppState *state = connect ? hub.emplace().state.get() : one.emplace().state.get();
        const SetupSheet sheet = deviceSetupSheet(*state, connect, locale);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QString whyNot;
        // If writing fails, QVERIFY2 shows the reason the writer gave.
        QVERIFY2(writeSetupSheetPdf(sheet, file, setupSheetPageSize(locale), &whyNot), qPrintable(whyNot));
        int pages = 0;
        const QString text = pdfText(file, &pages);
        // The sheet is dated today, in the reader's format ("12/17/26", "17.12.26").
        const QString today = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
        // Only lines ending in ": %1" take the date, so the German row's date line gets the German
        // short format.
        for (QString &line : lines) {
            if (line.endsWith(QLatin1String(": %1")))
                line = line.arg(today);
        }
        for (const QString &line : lines) {
            QVERIFY2(text.contains(line), qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(line, text)));
        }
        // The page count comes from the form feeds counted by pdfText.
        QVERIFY2(pages >= 1 && pages <= 2, qPrintable(QString::number(pages)));
        // Every page names the device and its number; no page ends with a heading.
        const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QStringList headings;
        for (const SetupSheet::Section &section : sheet.sections)
            headings << section.heading;
        for (int page = 0; page < pageTexts.size(); ++page) {
            // The header is the device name plus "page N of M" in the sheet's language, where M is
            // the number of pages found.
            const QString head = language == QLatin1String("de") ? QStringLiteral("%1, Seite %2 von %3")
                                                                 : QStringLiteral("%1, page %2 of %3");
            QVERIFY2(pageTexts[page].contains(head.arg(sheet.deviceName).arg(page + 1).arg(pageTexts.size())),
                     qPrintable(pageTexts[page]));
            QStringList pageLines = pageTexts[page].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Trailing blank lines are dropped so the check sees the page's last line of text.
            while (!pageLines.isEmpty() && pageLines.last().trimmed().isEmpty())
                pageLines.removeLast();
            // A last line equal to any section heading would be a heading cut off from its lines.
            QVERIFY2(!pageLines.isEmpty() && !headings.contains(pageLines.last().trimmed()), qPrintable(pageTexts[page]));
        }
        // A section stays on the page of its heading, its last line included.
        for (int i = 0; i < sheet.sections.size(); ++i) {
            const SetupSheet::Section &section = sheet.sections[i];
            // The heading is matched as a whole line, with a newline on each side, so a longer
            // line that merely contains it does not count.
            const QString heading = QLatin1Char('\n') + section.heading + QLatin1Char('\n');
            auto page = std::find_if(pageTexts.cbegin(), pageTexts.cend(), [&](const QString &t) { return t.contains(heading); });
            QVERIFY2(page != pageTexts.cend(), qPrintable(section.heading));
            const qsizetype from = page->indexOf(heading) + heading.size();
            // The body ends at the next section's heading when that heading is on the same page.
            // Otherwise indexOf gives -1 and the body runs to the end of the page.
            const qsizetype next = i + 1 < sheet.sections.size()
                    ? page->indexOf(QLatin1Char('\n') + sheet.sections[i + 1].heading + QLatin1Char('\n'), from)
                    : -1;
            const QString body = page->mid(from, next < 0 ? -1 : next - from);
            // The body must hold the label of the section's last line, which shows the section
            // ends on the page where its heading is. A section whose last two lines moved to the
            // next page would miss that label here.
            QVERIFY2(body.contains(section.lines.last().label + QStringLiteral(": ")),
                     qPrintable(section.heading + QStringLiteral(" ends on another page:\n") + *page));
        }
        // The text form holds the same lines.
        const QString plain = setupSheetText(sheet);
        for (const QString &line : lines)
            QVERIFY2(plain.contains(line), qPrintable(line));
    }

    // US English gets Letter, while Germany and the United Kingdom both get A4, so the country
    // decides the paper, not the language.
    void pageSizeFollowsTheLocale()
    {
        QCOMPARE(setupSheetPageSize(QLocale(QLocale::English, QLocale::UnitedStates)).id(), QPageSize::Letter);
        QCOMPARE(setupSheetPageSize(QLocale(QLocale::German, QLocale::Germany)).id(), QPageSize::A4);
        QCOMPARE(setupSheetPageSize(QLocale(QLocale::English, QLocale::UnitedKingdom)).id(), QPageSize::A4);
    }

    // Numbers and dates follow the language the app shows; English keeps the US format.
    void numbersFollowTheLanguage()
    {
        qml::installTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(QLocale().toString(1000), QStringLiteral("1.000"));
        QCOMPARE(QLocale().toString(QDate(2026, 12, 17), QLocale::ShortFormat), QStringLiteral("17.12.26"));
        // UK English is installed, yet the default locale shows US formats: month first and a
        // comma as the group separator.
        qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(QLocale().toString(1000), QStringLiteral("1,000"));
        QCOMPARE(QLocale().toString(QDate(2026, 12, 17), QLocale::ShortFormat), QStringLiteral("12/17/26"));
    }

    // codeText is the third argument to FirmwareUpdateError; an empty cell means the detail itself
    // is passed there. shown is a part of the German message that must appear. The rows cover
    // fixed texts, numbers and names carried into the translation, and words from the service or
    // the network kept as they arrived.
    void firmwareErrorDetailsAreTranslated_data()
    {
        QTest::addColumn<FirmwareUpdateErrorKind>("kind");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("shown");
        using K = FirmwareUpdateErrorKind;
        QTest::newRow("fixed") << K::missingServerChallengeData << "x" << "x"
                               << "(Fehlercode 2014): Die Challenge-Daten des Servers fehlen.";
        QTest::newRow("numbers put back") << K::updateFailed << "Chunk #3 window 2 failed: RSLT=5" << ""
                                          << "(Fehlercode 5): Block 3, Fenster 2 fehlgeschlagen: RSLT=5.";
        QTest::newRow("chain of our parts") << K::networkError
                                            << "Firmware download failed: Firmware service response is not valid JSON" << ""
                                            << "(Fehlercode 1003): Firmware-Download fehlgeschlagen: Die Antwort des "
                                               "Firmware-Dienstes ist kein gültiges JSON.";
        QTest::newRow("a name put back") << K::invalidDeviceResponse << "Server challenge value SO is a number, not a text"
                                         << "" << "Der Wert SO der Server-Challenge ist vom Typ number, nicht Text.";
        QTest::newRow("the service's answer stays") << K::networkError
                << "Authentication request: FirmwareUpdateException: Authentication request failed (HTTP 500): "
                   "{\"error\": \"Missing required key\"}"
                << "Authentication request: FirmwareUpdateException: Authentication request failed (HTTP 500): "
                << "(Fehlercode 500): Authentifizierungsanfrage: FirmwareUpdateException: Authentifizierungsanfrage "
                   "fehlgeschlagen (HTTP 500): {\"error\": \"Missing required key\"}.";
        QTest::newRow("the network's words stay") << K::networkError << "Firmware service request failed: Host not found"
                                                  << "" << "(Fehlercode 1003): Anfrage an den Firmware-Dienst fehlgeschlagen: Host not found.";
        QTest::newRow("the device's silence") << K::updateFailed << "The device did not acknowledge the firmware data in time"
                                              << "" << "Das Gerät hat die Firmware-Daten nicht rechtzeitig bestätigt.";
    }

    // A firmware error's detail is in the app's language too, wherever the
    // words are the app's own.
    void firmwareErrorDetailsAreTranslated()
    {
        QFETCH(FirmwareUpdateErrorKind, kind);
        QFETCH(QString, detail);
        QFETCH(QString, codeText);
        QFETCH(QString, shown);
        qml::installTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany));
        // The message is built from an exception pointer, the way a real error would arrive. Only
        // a part is compared because the full message holds more than the detail.
        const QString message = standardizedErrorMessage(
                std::make_exception_ptr(FirmwareUpdateError(kind, detail, codeText.isEmpty() ? detail : codeText)),
                QStringLiteral("support@example.org"));
        QVERIFY2(message.contains(shown), qPrintable(message));
    }

    // The system's paper size, not its measurement units, chooses the page.
    void pageSizeFollowsThePaperSetting()
    {
        // The three variables are saved first. LC_ALL is unset because, when set, it overrides
        // both LC_PAPER and LC_MEASUREMENT.
        const QByteArray all = qgetenv("LC_ALL"), paper = qgetenv("LC_PAPER"), measurement = qgetenv("LC_MEASUREMENT");
        qunsetenv("LC_ALL");
        qputenv("LC_MEASUREMENT", "de_DE.UTF-8");
        // Paper says US while measurement says German, so a Letter result shows that the paper
        // setting decides.
        qputenv("LC_PAPER", "en_US.UTF-8");
        const QPageSize::PageSizeId letter = setupSheetPageSize().id();
        qputenv("LC_PAPER", "de_DE.UTF-8");
        qputenv("LC_MEASUREMENT", "en_US.UTF-8");
        const QPageSize::PageSizeId a4 = setupSheetPageSize().id();
        // The environment is restored before any QCOMPARE, because a failing compare returns at
        // once and would leave the changed locale for later tests. A null saved value means the
        // variable was unset, so it is unset again.
        for (const auto &[name, value] : {std::pair{"LC_ALL", all}, {"LC_PAPER", paper}, {"LC_MEASUREMENT", measurement}}) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        QCOMPARE(letter, QPageSize::Letter);
        QCOMPARE(a4, QPageSize::A4);
    }

    // A colon becomes a spaced dash, each character FAT and exFAT refuse becomes an underscore,
    // and trailing dots and spaces are cut.
    void fileNamesSuitFatAndExFat_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("sheet") << "Setup Sheet: Vantor Connect" << "Setup Sheet - Vantor Connect";
        QTest::newRow("German") << "Einrichtungsblatt: Vantor One" << "Einrichtungsblatt - Vantor One";
        QTest::newRow("forbidden") << "a/b\\c*d?e\"f<g>h|i" << "a_b_c_d_e_f_g_h_i";
        QTest::newRow("trailing") << "Anna's One. " << "Anna's One";
    }
    void fileNamesSuitFatAndExFat()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(safeFileName(title), name);
    }

    void firstPageRendersAsAPicture()
    {
        test::LinkedOne f;
        // A4 at 72 dots per inch is 595 by 842 pixels, the page size in points; the 0 asks for the
        // first page.
        const QImage page = setupSheetPageImage(deviceSetupSheet(*f.state, false), QPageSize(QPageSize::A4), 0, 72);
        QCOMPARE(page.size(), QSize(595, 842));
        // Ink on the page: the text was drawn.
        int dark = 0;
        // Every second pixel of every second row is sampled, a quarter of the page. A pixel counts
        // as ink when its gray level is below 128, and more than 500 such pixels means text was
        // drawn.
        for (int y = 0; y < page.height(); y += 2) {
            for (int x = 0; x < page.width(); x += 2)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        }
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    }

    // The report tells the versions, the device and this run's lines, and
    // nothing personal: no host name, no full serial number or address, no
    // home folder, no payload.
    void reportHoldsNoPersonalData_data()
    {
        QTest::addColumn<bool>("connect");
        QTest::newRow("One") << false;
        QTest::newRow("Connect") << true;
    }
    void reportHoldsNoPersonalData()
    {
        QFETCH(bool, connect);
        // The record is installed and emptied first, so the report holds only this test's lines.
        DiagnosticRecord::install();
        DiagnosticRecord::clear();
        std::optional<test::LinkedOne> one;
        std::optional<test::LinkedConnect> hub;
        AppState *state = connect ? hub.emplace().state.get() : one.emplace().state.get();
        // The connected device's id is the address the report must hide.
        const QString address = state->bluetoothManager().connectedDevice()->deviceId;
        QStringList hosts;
        qint64 serial = 0;
        if (connect) {
            serial = state->connectModel()->serialNumber();
            // A Connect keeps its host names per Bluetooth device key, while a One keeps them as a
            // list; unnamed slots are skipped in both.
            for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
                if (const auto &name = state->connectModel()->getDeviceActions(key)->name)
                    hosts << *name;
            }
        } else {
            serial = state->oneModel()->serialNumber();
            for (const BluetoothDeviceConfig &output : state->oneModel()->bluetoothDevices()) {
                if (output.name)
                    hosts << *output.name;
            }
        }
        // At least two names are needed so the hiding is checked on more than one host.
        QVERIFY(hosts.size() >= 2);
        const QString home = QDir::homePath();
        // A line of this run that names them all, with a payload.
        qWarning(QLoggingCategory("vantor.test")).noquote()
                << QStringLiteral("link to %1 (%2) lost, profile %3/backups/x.json, serial %4, reply {\"A\":\"secret\"}")
                           .arg(hosts.first(), address, home)
                           .arg(serial);

        DeviceSharing sharing;
        sharing.setAppState(state);
        sharing.setForConnect(connect);
        // prepareReport builds the text that reportText then returns, and all later checks read
        // that text.
        sharing.prepareReport();
        const QString report = sharing.reportText();
        for (const QString &host : hosts)
            QVERIFY2(!report.contains(host), qPrintable(host));
        QVERIFY(!report.contains(QString::number(serial)));
        // The serial number appears only as its last four digits after an ellipsis.
        QVERIFY(report.contains(QStringLiteral("Serial number: …") + QString::number(serial).right(4)));
        QVERIFY(!report.contains(address));
        // The address appears only in the form ReportRedaction::addressText gives it.
        QVERIFY(report.contains(ReportRedaction::addressText(address)));
        QVERIFY(!report.contains(home + QLatin1Char('/')));
        QVERIFY(!report.contains(QStringLiteral("secret")));
        // These must stay in the report: the versions, the system, the adapter state, the battery
        // level, host names replaced by labels such as Host 1, the home folder written as ~, and
        // the settings profile as JSON.
        for (const char *expected : {"App version: Vantor Setup", "Qt version: ", "System: ", "Bluetooth adapter: on",
                                     "Battery level: 87 %", "\"name\": \"Host 1\"", "link to Host 1",
                                     "~/backups/x.json", "\"format\": \"vantor-profile\""})
            QVERIFY2(report.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(report.contains(connect ? QStringLiteral("Kind: Connect") : QStringLiteral("Kind: One")));

        // Saved as shown.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.txt"));
        // saveReport takes a file URL as text and returns an empty string on success. The second
        // call targets a folder that does not exist and must return an error text.
        QCOMPARE(sharing.saveReport(QUrl::fromLocalFile(file).toString()), QString());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file must hold exactly the text reportText gave, read back as UTF-8.
        QCOMPARE(QString::fromUtf8(saved.readAll()), report);
        QVERIFY(!sharing.saveReport(dir.filePath(QStringLiteral("missing/report.txt"))).isEmpty());
    }

    // A host name the device had earlier shows in the history's lines only
    // as hidden as the current ones.
    void reportHidesHostNamesOfEarlierChanges()
    {
        test::LinkedOne f;
        QTemporaryDir dir;
        // The backup store points into a temporary folder, so the history built from it is written
        // there.
        f.state->setBackupStore(BackupStore(dir.path()));
        const QString current = *f.model()->bluetoothDevices().at(1).name;
        ChangeHistory history(f.state->backupStore(), QStringLiteral("One"), f.model()->serialNumber());
        // The first entry renames device 1 from an older name to the current one. The second
        // removes device 0 after its recorded name is changed, using a discarded JSON as the value
        // after removal.
        history.record(QStringLiteral("Configure Actions"), {{QStringLiteral("bluetoothDevices[1].name"), "Grandma's Laptop",
                                                              current.toStdString()}});
        Json removed = settingsProfile(*f.model())["bluetoothDevices"][0];
        removed["name"] = "Old Tablet";
        history.record(QStringLiteral("Restore a Backup"), {{QStringLiteral("bluetoothDevices[0]"), removed,
                                                             Json(Json::value_t::discarded)}});
        DeviceSharing sharing;
        sharing.setAppState(f.state.get());
        sharing.prepareReport();
        const QString report = sharing.reportText();
        // Names in the history appear as a "[name" placeholder, just like the current ones.
        QVERIFY2(report.contains(QStringLiteral("bluetoothDevices[1].name: \"[name ")), qPrintable(report));
        // Neither earlier name nor the current one may appear anywhere in the report.
        for (const QString &name : {QStringLiteral("Grandma's Laptop"), QStringLiteral("Old Tablet"), current})
            QVERIFY2(!report.contains(name), qPrintable(name));
    }

    // A run that used both devices and kept its state in a folder named after
    // its user, outside the home folder: the report of either device names
    // neither device, neither serial number in full, no address, no host and
    // not the person.
    void reportOfARunWithBothDevicesHoldsNothingPersonal_data()
    {
        QTest::addColumn<bool>("connect");
        QTest::newRow("One") << false;
        QTest::newRow("Connect") << true;
    }
    void reportOfARunWithBothDevicesHoldsNothingPersonal()
    {
        QFETCH(bool, connect);
        DiagnosticRecord::install();
        DiagnosticRecord::clear();
        // USER is set to a made-up user name, and the state folder lies in a temporary folder
        // outside home. The home-folder rule therefore cannot hide these names; they must be
        // hidden some other way.
        const QByteArray userBefore = qgetenv("USER");
        qputenv("USER", "annaberg");
        QTemporaryDir outside(QStringLiteral("/tmp/annaberg-XXXXXX"));
        const QString stateFolder = outside.filePath(QStringLiteral("Anna-Berg"));
        test::AppStateFixture f;
        AppState &state = *f.state;
        state.setBackupStore(BackupStore(stateFolder + QStringLiteral("/backups")));
        // Devices are refreshed first so the list exists before connecting by name.
        test::runAsync(state.refreshDevices());
        // secrets gathers every text the report must not hold. It starts with both device names,
        // the user name, the folder named after the user and the temporary folder's path.
        QStringList secrets{QStringLiteral("Vantor One"), QStringLiteral("Vantor Connect"), QStringLiteral("annaberg"),
                            QStringLiteral("Anna-Berg"), outside.path()};
        // The other device first, then the one the report is about.
        for (const QString &name : connect ? QStringList{QStringLiteral("Vantor One"), QStringLiteral("Vantor Connect")}
                                           : QStringList{QStringLiteral("Vantor Connect"), QStringLiteral("Vantor One")}) {
            // Each connection adds its address, serial number and host names to secrets and saves
            // a backup, so the record gets one backup line per device.
            test::runAsync(state.connectToDevice(name));
            QVERIFY(state.isConnected());
            secrets << state.bluetoothManager().connectedDevice()->deviceId;
            const bool isConnect = name.endsWith(QLatin1String("Connect"));
            if (isConnect) {
                secrets << QString::number(state.connectModel()->serialNumber());
                state.backupStore().save(settingsProfile(*state.connectModel()), QStringLiteral("test"));
                for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
                    if (const auto &host = state.connectModel()->getDeviceActions(key)->name)
                        secrets << *host;
                }
            } else {
                secrets << QString::number(state.oneModel()->serialNumber());
                state.backupStore().save(settingsProfile(*state.oneModel()), QStringLiteral("test"));
                for (const BluetoothDeviceConfig &output : state.oneModel()->bluetoothDevices()) {
                    if (output.name)
                        secrets << *output.name;
                }
            }
        }
        DeviceSharing sharing;
        sharing.setAppState(&state);
        sharing.setForConnect(connect);
        sharing.prepareReport();
        const QString report = sharing.reportText();
        // USER is restored as soon as the report exists, before any check can end the test.
        qputenv("USER", userBefore);
        for (const QString &secret : std::as_const(secrets))
            QVERIFY2(!report.contains(secret), qPrintable(QStringLiteral("\"%1\" in:\n%2").arg(secret, report)));
        // What support needs stays: both backups' lines, the stack's version, the device.
        QVERIFY2(report.contains(QStringLiteral("backup written: …/backups/connect-…0456/")), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("backup written: …/backups/one-…0345/")));
        QVERIFY(report.contains(QStringLiteral("Bluetooth stack: simulated")));
        // The connected device's name appears as a "[name" placeholder.
        QVERIFY(report.contains(QStringLiteral("Connected: true to [name ")));
        QVERIFY(report.contains(connect ? QStringLiteral("Kind: Connect") : QStringLiteral("Kind: One")));
    }

    // Outside the home folder a path keeps the app's own folders and its
    // file name; system paths stay.
    void pathsOutsideTheHomeFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        // Under backups the rest of the path stays, other files keep only their name, a bare
        // folder becomes an ellipsis, and /org/bluez object paths stay whole.
        QTest::newRow("backup") << "/srv/anna/state/backups/one-…0345/2026-12-17T17-53-05.000Z.json"
                                << "…/backups/one-…0345/2026-12-17T17-53-05.000Z.json";
        QTest::newRow("file") << "/media/anna/STICK/settings.json" << "…/settings.json";
        QTest::newRow("folder") << "/srv/anna" << "…";
        QTest::newRow("bluez object") << "/org/bluez/hci0" << "/org/bluez/hci0";
    }
    void pathsOutsideTheHomeFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(ReportRedaction::pathText(path), shown);
        // The redaction's home folder is not a prefix of any row's path, so apply on a line must
        // give the same result as pathText alone.
        const ReportRedaction redaction({}, 0, QStringLiteral("/home/anna"));
        QCOMPARE(redaction.apply(QStringLiteral("read ") + path), QStringLiteral("read ") + shown);
    }

    // Transfer lines become one line that counts them; errors stay however
    // many lines follow.
    void recordSummarisesTransfersAndKeepsErrors()
    {
        // A capacity of 6 keeps the record small enough that the summary and error lines must
        // compete for places.
        DiagnosticRecord::install(6);
        DiagnosticRecord::clear();
        DiagnosticRecord::record(QtDebugMsg, "vantor.app", QStringLiteral("Connected: true to x"));
        // Each of the 412 rounds logs a write and a completion, then a received frame, except
        // round 200, which logs a read error instead. That gives 412 frames written and 411
        // received; the two errors are that read error and the lost connection logged after the
        // loop.
        for (int i = 0; i < 412; ++i) {
            DiagnosticRecord::record(QtDebugMsg, "vantor.transport", QStringLiteral("[BLE] Writing 25 bytes to abc"));
            DiagnosticRecord::record(QtDebugMsg, "vantor.transport", QStringLiteral("[BLE] Write complete, waiting for response..."));
            if (i == 200)
                DiagnosticRecord::record(QtDebugMsg, "vantor.transport", QStringLiteral("Battery read error: timed out"));
            else
                DiagnosticRecord::record(QtDebugMsg, "vantor.transport",
                                         QStringLiteral("[BLE] onValueChange: char=abc, 44 bytes"));
        }
        DiagnosticRecord::record(QtDebugMsg, "vantor.transport", QStringLiteral("[BLE] Connection lost: gone"));
        for (int i = 0; i < 3; ++i)
            DiagnosticRecord::record(QtDebugMsg, "vantor.app", QStringLiteral("go /home %1").arg(i));
        // Seven entries for six places push out the first app line, so the transfer summary heads
        // the record.
        QStringList lines = DiagnosticRecord::lines();
        QCOMPARE(lines.size(), 6);
        QVERIFY2(lines.first().contains(QStringLiteral("vantor.transport transfer: 412 frames written, 411 received, 2 errors")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        // Seventeen more app lines push out the summary and the older app lines but not the
        // errors. What stays is both errors and go 16 to 19.
        for (int i = 3; i < 20; ++i)
            DiagnosticRecord::record(QtDebugMsg, "vantor.app", QStringLiteral("go /home %1").arg(i));
        lines = DiagnosticRecord::lines();
        // The default capacity is set back before the last checks so later tests get the normal
        // record.
        DiagnosticRecord::install(DiagnosticRecord::defaultCapacity);
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[0].endsWith(QStringLiteral("Battery read error: timed out")));
        QVERIFY(lines[1].endsWith(QStringLiteral("[BLE] Connection lost: gone")));
        QVERIFY(lines.last().endsWith(QStringLiteral("go /home 19")));
    }

    void diagnosticLinesLoseTheirPayload_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("recorded");
        // A JSON object, a quoted value and a run of hex digits each become [payload cut], and a
        // newline becomes a space so each record entry stays on one line.
        QTest::newRow("plain") << "[BLE] Connection lost: timeout" << "[BLE] Connection lost: timeout";
        QTest::newRow("json") << "[BLE] Raw response accepted: {\"SN\":1}" << "[BLE] Raw response accepted: [payload cut]";
        QTest::newRow("quoted") << "skipped: messageType=3 body=\"abc\"" << "skipped: messageType=3 body=[payload cut]";
        QTest::newRow("bytes") << "frame 0a0b0c0d0e0f10111213 sent" << "frame [payload cut]";
        QTest::newRow("lines") << "one\ntwo" << "one two";
    }
    void diagnosticLinesLoseTheirPayload()
    {
        QFETCH(QString, message);
        QFETCH(QString, recorded);
        QCOMPARE(DiagnosticRecord::withoutPayload(message), recorded);
    }

    // Only the last lines stay; the record takes debug lines that standard error does not show.
    void recordKeepsTheLastLines()
    {
        DiagnosticRecord::install(3);
        DiagnosticRecord::clear();
        // The filter turns vantor categories off for message output, yet the record still takes
        // their debug lines.
        QLoggingCategory::setFilterRules(QStringLiteral("vantor.*=false"));
        for (int i = 0; i < 5; ++i)
            qDebug(QLoggingCategory("vantor.record")).noquote() << QStringLiteral("line %1").arg(i);
        const QStringList lines = DiagnosticRecord::lines();
        QCOMPARE(lines.size(), 3);
        // Each kept line ends with the category, the level and the message.
        QVERIFY2(lines.first().endsWith(QStringLiteral("vantor.record debug: line 2")), qPrintable(lines.first()));
        QVERIFY(lines.last().endsWith(QStringLiteral("line 4")));
        DiagnosticRecord::install(DiagnosticRecord::defaultCapacity);
    }
};

VANTOR_TEST_MAIN(TestDeviceSharing)
#include "tst_device_sharing.moc"
