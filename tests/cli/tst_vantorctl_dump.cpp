#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "vantorctl_process.h"

using nlohmann::json;

// vantorctl dump over the simulated devices: the whole profile of each kind.
class TestVantorctlDump : public QObject {
    Q_OBJECT

    using Run = VantorctlRun;
    static Run run(const QStringList &arguments) { return runVantorctl(arguments); }

    static json dump(const QStringList &options, const QString &name)
    {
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
        QCOMPARE(profile["outputDevices"][3]["keyboardCodes"], json());
    }

    void dumpShowsAChangeMadeBefore()
    {
        QTemporaryDir state;
        const QStringList options = {"--simulator", "--sim-state", state.path()};
        const Run write = run(options + QStringList{"request", "Vantor Connect", R"({"DC":{"T0":{"SL":5,"TM":750}}})"});
        QCOMPARE(write.status, 0);
        const json profile = dump(options, "Vantor Connect");
        QCOMPARE(profile["tracers"][0]["sensitivity"], "Very High");
        QCOMPARE(profile["tracers"][0]["gestureSpeed"], 750.0);
        // Without the state directory the device starts from its factory state.
        QCOMPARE(dump({"--simulator"}, "Vantor Connect")["tracers"][0]["sensitivity"], "Medium");
    }
};

QTEST_GUILESS_MAIN(TestVantorctlDump)
#include "tst_vantorctl_dump.moc"
