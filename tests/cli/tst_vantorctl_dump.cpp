/*
 * Runs vantorctl's dump, request, sheet, report and list commands over the simulated One and
 * Connect and checks the profile JSON and the text they print. A dump carries format, version,
 * kind and device members, then groups that differ by kind: gesture, bluetoothDevices and jack for
 * a One; hub, tracers and outputDevices for a Connect. One test writes with request into a
 * --sim-state folder and reads the change back with dump. The sheet and report test takes host
 * names, serial number and address from dump and list, then expects the sheet to show them and the
 * report to hide all but their last characters.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "vantorctl_process.h"
#include "test_suite.h"

using nlohmann::json;

// vantorctl dump over the simulated devices: the whole profile of each kind.
class TestVantorctlDump : public QObject {
    Q_OBJECT

    using Run = VantorctlRun;
    // Each call is a separate process, so without --sim-state every device starts from its factory
    // state.
    static Run run(const QStringList &arguments) { return runVantorctl(arguments); }

    static json dump(const QStringList &options, const QString &name)
    {
        // The options come before the command; a failed run logs its error and returns null JSON,
        // so the comparisons that follow fail.
        const Run r = run(options + QStringList{"dump", name});
        if (r.status != 0) {
            qWarning().noquote() << r.err;
            return json();
        }
        return json::parse(r.out.toStdString());
    }

private Q_SLOTS:
    void dumpsTheOne()
    {
        const json profile = dump({"--simulator"}, "Vantor One");
        QCOMPARE(profile["format"], "vantor-profile");
        QCOMPARE(profile["version"], 1);
        QCOMPARE(profile["kind"], "One");
        // These are the simulated One's factory values; later tests here take the serial number
        // and host names from the dump rather than repeat them.
        QCOMPARE(profile["device"]["serialNumber"], 100200345);
        QCOMPARE(profile["gesture"]["bodyPart"], "head");
        QCOMPARE(profile["gesture"]["gestureSensitivity"], "Default");
        QCOMPARE(profile["bluetoothDevices"].size(), 3u);
        QCOMPARE(profile["bluetoothDevices"][0]["name"], "Office PC");
        QCOMPARE(profile["bluetoothDevices"][0]["actions"]["triple"], "Enter");
        QCOMPARE(profile["bluetoothDevices"][1]["status"], "paired");
        QCOMPARE(profile["jack"]["jackDoubleActivation"], "Long Press");
    }

    void dumpsTheConnect()
    {
        const json profile = dump({"--simulator"}, "Vantor Connect");
        QCOMPARE(profile["kind"], "Connect");
        QCOMPARE(profile["hub"]["volumeLevel"], "Medium");
        // A Connect has four tracers and four output devices; outputDevices[0] has the deviceKey
        // "bt1".
        QCOMPARE(profile["tracers"].size(), 4u);
        QCOMPARE(profile["tracers"][1]["location"], "Wrist");
        QCOMPARE(profile["outputDevices"].size(), 4u);
        const json &bt1 = profile["outputDevices"][0];
        QCOMPARE(bt1["deviceKey"], "bt1");
        QCOMPARE(bt1["name"], "Desktop");
        QCOMPARE(bt1["actions"][0]["actionName"], "Mouse Cursor");
        QCOMPARE(bt1["actions"][0]["cursorOption"], "Tilt");
        QCOMPARE(bt1["actions"][2]["keyboardKey"], "A");
        QCOMPARE(bt1["actions"][3]["holdTime"], "1 Second");
        // The fourth output device's keyboardCodes is null in the JSON, which nlohmann compares
        // equal to json().
        QCOMPARE(profile["outputDevices"][3]["keyboardCodes"], json());
    }

    void dumpShowsAChangeMadeBefore()
    {
        QTemporaryDir state;
        const QStringList options = {"--simulator", "--sim-state", state.path()};
        // A raw request sets tracer T0's SL to 5 and TM to 750; the dump shows them as sensitivity
        // "Very High" and gestureSpeed 750.0.
        const Run write = run(options + QStringList{"request", "Vantor Connect", R"({"DC":{"T0":{"SL":5,"TM":750}}})"});
        QCOMPARE(write.status, 0);
        const json profile = dump(options, "Vantor Connect");
        QCOMPARE(profile["tracers"][0]["sensitivity"], "Very High");
        QCOMPARE(profile["tracers"][0]["gestureSpeed"], 750.0);
        // Without the state directory the device starts from its factory state.
        QCOMPARE(dump({"--simulator"}, "Vantor Connect")["tracers"][0]["sensitivity"], "Medium");
    }

    // sheet and report read the device like dump, then say it in words or
    // without personal data.
    void sheetAndReportOfBothDevices_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sheetLine");
        QTest::newRow("One") << "Vantor One" << "  Single Gesture: clicks the left mouse button";
        QTest::newRow("Connect") << "Vantor Connect" << "  Tracer A, Head: moves the mouse pointer, by Tilt";
    }
    void sheetAndReportOfBothDevices()
    {
        QFETCH(QString, name);
        QFETCH(QString, sheetLine);
        const json profile = dump({"--simulator"}, name);
        // The serial number is read as qint64 and turned into text for the substring checks on
        // sheet and report.
        const QString serial = QString::number(profile["device"]["serialNumber"].get<qint64>());
        QStringList hosts;
        // A Connect lists its hosts under outputDevices and a One under bluetoothDevices; entries
        // whose name is not a string are skipped.
        const json &outputs = profile.contains("outputDevices") ? profile["outputDevices"] : profile["bluetoothDevices"];
        for (const json &output : outputs) {
            if (output["name"].is_string())
                hosts << QString::fromStdString(output["name"].get<std::string>());
        }
        // At least two host names, so that the report check covers more than one.
        QVERIFY(hosts.size() >= 2);

        const Run sheet = run({"--simulator", "sheet", name});
        QCOMPARE(sheet.status, 0);
        QVERIFY2(sheet.out.startsWith(QStringLiteral("Setup Sheet: ") + name + QLatin1Char('\n')), qPrintable(sheet.out));
        QVERIFY2(sheet.out.contains(sheetLine + QLatin1Char('\n')), qPrintable(sheet.out));
        QVERIFY(sheet.out.contains(QStringLiteral("Serial number: ") + serial));
        // The sheet numbers Bluetooth devices from 1, and the first is the first host found in the
        // dump.
        QVERIFY(sheet.out.contains(QStringLiteral("Bluetooth Device 1: ") + hosts.first()));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        const Run written = run({"--simulator", "sheet", name, "--pdf", pdf});
        QCOMPARE(written.status, 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the start of the file is checked: a PDF file begins with "%PDF-".
        QCOMPARE(file.read(5), QByteArray("%PDF-"));

        const Run report = run({"--simulator", "report", name});
        QCOMPARE(report.status, 0);
        QVERIFY2(report.out.startsWith(QStringLiteral("Vantor Setup support report\n")), qPrintable(report.out));
        for (const QString &host : hosts)
            QVERIFY2(!report.out.contains(host), qPrintable(host));
        QVERIFY(!report.out.contains(serial));
        // The report shows only the serial's last four digits after an ellipsis; for the One's
        // 100200345 that is "…0345".
        QVERIFY(report.out.contains(QStringLiteral("Serial number: …") + serial.right(4)));
        const Run list = run({"--simulator", "list"});
        // list prints "name, address, kind" separated by tabs; the text after the name and its
        // tab, up to the next tab, is the address, which must have six colon-separated parts.
        const QString address = list.out.section(name + QLatin1Char('\t'), 1).section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(address.count(QLatin1Char(':')), 5);
        QVERIFY(!report.out.contains(address));
        // The report keeps only the address's last five characters, its last two parts, after
        // "…:".
        QVERIFY(report.out.contains(QStringLiteral("Address: …:") + address.right(5)));
        QVERIFY(report.out.contains(QStringLiteral("Bluetooth adapter: on")));
        QVERIFY(report.out.contains(QStringLiteral("Battery level: 87 %")));
        // Host names are replaced by numbered ones, of which "Host 1" is the first.
        QVERIFY(report.out.contains(QStringLiteral("\"name\": \"Host 1\"")));
        // No path under the user's home folder appears in the report.
        QVERIFY(!report.out.contains(QDir::homePath() + QLatin1Char('/')));
        // Its diagnostic lines are its own, and it says where the app's are.
        QVERIFY2(report.out.contains(QStringLiteral("summarised)\n  (these are vantorctl's own lines; the app's lines "
                                                    "stay in the running app: \"Save Support Report\"")),
                 qPrintable(report.out));

        // A missing device name, or --pdf without a file name, ends with status 2.
        QCOMPARE(run({"--simulator", "sheet"}).status, 2);
        QCOMPARE(run({"--simulator", "sheet", name, "--pdf"}).status, 2);
        QCOMPARE(run({"--simulator", "report"}).status, 2);
    }
};

VANTOR_TEST_GUILESS_MAIN(TestVantorctlDump)
#include "tst_vantorctl_dump.moc"
