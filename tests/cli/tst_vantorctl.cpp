/*
 * Runs the vantorctl binary through runVantorctl and checks each run's exit status, standard
 * output and standard error. The successful cases pass "--simulator" so the two simulated devices
 * answer, then match list's tab-separated lines or parse the JSON that info and request print. The
 * data-driven case pairs each bad invocation with the status and a piece of the error text
 * expected: 1 where the command got as far as a device, 2 for usage or input errors.
 */
#include <QProcess>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "vantorctl_process.h"
#include "test_suite.h"

// Runs the real vantorctl binary over the simulated devices.
class TestVantorctl : public QObject {
    Q_OBJECT

    using Run = VantorctlRun;
    // Every case goes through this one wrapper, so each run is a fresh process with the
    // environment runVantorctl gives it.
    static Run run(const QStringList &arguments) { return runVantorctl(arguments); }

private Q_SLOTS:
    void listShowsBothSimulatedDevices()
    {
        const Run r = run({"--simulator", "list"});
        QCOMPARE(r.status, 0);
        // list prints one line per device: its name, a field without spaces, and its kind,
        // separated by tabs; MultilineOption lets ^ and $ match at each line rather than only at
        // the ends of the whole output.
        QVERIFY(r.out.contains(QRegularExpression("^Vantor One\\t\\S+\\tOne$", QRegularExpression::MultilineOption)));
        QVERIFY(r.out.contains(QRegularExpression("^Vantor Connect\\t\\S+\\tConnect$", QRegularExpression::MultilineOption)));
    }

    void infoPrintsTheDeviceInformation()
    {
        const Run r = run({"--simulator", "info", "Vantor Connect"});
        QCOMPARE(r.status, 0);
        // info prints one JSON object; only the types and rough ranges of the changing values
        // (battery, serial number, firmware) are checked, while kind and name are compared
        // exactly.
        const auto info = nlohmann::json::parse(r.out.toStdString());
        QCOMPARE(info["kind"], "Connect");
        QCOMPARE(info["name"], "Vantor Connect");
        QVERIFY(info["battery"].get<int>() >= 0);
        QVERIFY(info["serialNumber"].get<long long>() > 0);
        QVERIFY(info["firmwareVersion"].is_string());
        QVERIFY(info["bluetoothStatuses"].is_array());
    }

    void requestPrintsTheReply()
    {
        // The request body goes to the device as given, and the reply is printed as JSON; asking
        // "?" of member A gets back an object under A.
        const Run r = run({"--simulator", "request", "Vantor One", R"({"A":"?"})"});
        QCOMPARE(r.status, 0);
        QVERIFY(nlohmann::json::parse(r.out.toStdString())["A"].is_object());
    }

    void failuresAndUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Status 1 rows failed at the device (unknown name, an error the device reports with its
        // RSLT code); status 2 rows were refused before any device was asked.
        QTest::newRow("unknown device") << QStringList{"--simulator", "info", "Nope"} << 1 << "Device not found: Nope";
        QTest::newRow("device error") << QStringList{"--simulator", "request", "Vantor One", R"({"QQ":"?"})"} << 1
                                      << "Device error: Invalid parameter (RSLT=8)";
        QTest::newRow("JSON that does not parse") << QStringList{"--simulator", "request", "Vantor One", "{oops"} << 2
                                                  << "not valid JSON";
        QTest::newRow("JSON that is not an object") << QStringList{"--simulator", "request", "Vantor One", "[1]"} << 2
                                                    << "must be a JSON object";
        QTest::newRow("unknown command") << QStringList{"--simulator", "frobnicate"} << 2 << "unknown command frobnicate";
        QTest::newRow("missing argument") << QStringList{"--simulator", "info"} << 2 << "info takes one device name";
        // With no arguments at all the usage text goes to standard error with status 2, like the
        // other usage errors.
        QTest::newRow("no command") << QStringList{} << 2 << "Usage:";
        QTest::newRow("dump: unknown device") << QStringList{"--simulator", "dump", "Nope"} << 1 << "Device not found: Nope";
        QTest::newRow("dump: no name") << QStringList{"--simulator", "dump"} << 2 << "dump takes one device name";
        QTest::newRow("firmware: no action") << QStringList{"--simulator", "firmware", "Vantor One"} << 2
                                             << "firmware takes check or update and one device name";
        QTest::newRow("firmware: unknown option")
                << QStringList{"--simulator", "firmware", "check", "Vantor One", "--bogus"} << 2 << "Unknown option 'bogus'";
        QTest::newRow("firmware: unknown device") << QStringList{"--simulator", "firmware", "check", "Nope"} << 1
                                                  << "Device not found: Nope";
        // Without --simulator, list needs a real Bluetooth stack; only the "vantorctl: " prefix is
        // matched because the rest of the message comes from that stack.
        QTest::newRow("no Bluetooth stack") << QStringList{"list"} << 1 << "vantorctl: ";
    }

    void failuresAndUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run r = run(arguments);
        QCOMPARE(r.status, status);
        // message is only a substring of standard error, and on failure the whole of standard
        // error is printed.
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

VANTOR_TEST_GUILESS_MAIN(TestVantorctl)
#include "tst_vantorctl.moc"
