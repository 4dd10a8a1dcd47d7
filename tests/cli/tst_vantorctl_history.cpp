/*
 * Runs vantorctl against simulated devices whose state lives in a folder given with --sim-state,
 * so each run sees what earlier runs wrote. That lets it test the change history that apply
 * records, and the undo, rollback and diff --since commands that read it. The run helper launches
 * the binary with that folder and optional stdin. dump and history parse its JSON output, and
 * applyEdited dumps a profile, edits it, saves it in the temporary folder and applies it. init
 * names the state and data folders after the current test function, so rows of one data-driven
 * function share them.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "test_suite.h"
#include "vantorctl_process.h"

using nlohmann::ordered_json;

// vantorctl history, undo, rollback and diff --since over simulated devices
// kept in a state folder between runs; every write of apply is on record.
class TestVantorctlHistory : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_state;
    QProcessEnvironment m_environment;

    // Closing stdin after writing lets a command that reads input see its end. A run that takes
    // longer than 60 s is killed and reported with status -1.
    VantorctlRun run(const QStringList &arguments, const QByteArray &input = {}) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(VANTORCTL_PATH), QStringList{"--simulator", "--sim-state", m_state} + arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {-1, {}, QStringLiteral("timed out")};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // On a nonzero status this returns a null JSON value, so comparisons against it fail.
    ordered_json dump(const QString &device) const
    {
        const VantorctlRun r = run({"dump", device});
        return r.status == 0 ? ordered_json::parse(r.out.toStdString()) : ordered_json();
    }

    // Applies the device's profile with the edit made; true when written.
    bool applyEdited(const QString &device, const std::function<void(ordered_json &)> &edit, const QString &name = "p.json")
    {
        // The file's name becomes part of the recorded source, as in "vantorctl apply
        // faster.json".
        ordered_json profile = dump(device);
        edit(profile);
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QByteArray::fromStdString(profile.dump()));
        file.close();
        const VantorctlRun r = run({"apply", device, path});
        // A failed apply's stderr goes to the test log.
        if (r.status != 0)
            qWarning().noquote() << r.err;
        return r.status == 0;
    }

    ordered_json history(const QString &device) const
    {
        const VantorctlRun r = run({"history", device, "--json"});
        return r.status == 0 ? ordered_json::parse(r.out.toStdString()) : ordered_json();
    }

private Q_SLOTS:
    void init()
    {
        m_state = m_dir.filePath(QStringLiteral("state-%1").arg(QTest::currentTestFunction()));
        QDir().mkpath(m_state);
        m_environment = vantorctlEnvironment();
        const QString data = m_dir.filePath(QStringLiteral("data-%1").arg(QTest::currentTestFunction()));
        QDir().mkpath(data);
        // This overrides the shared data folder from vantorctlEnvironment, so whatever the binary
        // keeps there stays within this test function.
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    }

    void applyIsOnRecordWithItsFields()
    {
        // This is the text shown for a device with an empty record.
        QCOMPARE(run({"history", "Vantor One"}).out, QStringLiteral("No changes of Vantor One are on record\n"));
        QVERIFY(applyEdited("Vantor One", [](ordered_json &p) { p["gesture"]["gestureSpeed"] = 640.0; }, "faster.json"));
        const ordered_json entries = history("Vantor One");
        QCOMPARE(entries.size(), 1u);
        QCOMPARE(entries[0]["id"], 1);
        QCOMPARE(entries[0]["source"], "vantorctl apply faster.json");
        QCOMPARE(entries[0]["changes"].size(), 1u);
        QCOMPARE(entries[0]["changes"][0]["field"], "gesture.gestureSpeed");
        QCOMPARE(entries[0]["changes"][0]["after"], 640.0);
        // The support report lists it, the serial number hidden as everywhere in it.
        const VantorctlRun report = run({"report", "Vantor One"});
        QCOMPARE(report.status, 0);
        // This takes the text after the heading up to the first blank line.
        const QString changes = report.out.section(QStringLiteral("Last changes (newest first)\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        // The entry line holds the id, a UTC time stamp to the minute and the source. It is
        // followed by the field with any non-blank old value and the new one.
        QVERIFY2(changes.contains(QRegularExpression(QStringLiteral("^  1 \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d UTC vantorctl apply faster.json\n"
                                                                    "    gesture.gestureSpeed: \\S+ -> 640.0$"))),
                 qPrintable(changes));
        const VantorctlRun text = run({"history", "Vantor One"});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.contains("\tgesture.gestureSpeed: ") && text.out.contains(" -> 640.0\n"), qPrintable(text.out));
    }

    // Undo takes back the fields the device still holds as the change left
    // them, and names and leaves those a later change touched.
    void undoLeavesWhatALaterChangeTouched_data()
    {
        QTest::addColumn<bool>("laterChange");
        QTest::newRow("nothing changed since") << false;
        QTest::newRow("a field changed since") << true;
    }

    void undoLeavesWhatALaterChangeTouched()
    {
        QFETCH(bool, laterChange);
        // These settings are captured before any change, to compare with after the undo.
        const ordered_json before = dump("Vantor One");
        QVERIFY(applyEdited("Vantor One", [](ordered_json &p) {
            p["gesture"]["gestureSpeed"] = 640.0;
            p["jack"]["jackShortSwitchDuration"] = 300.0;
        }));
        if (laterChange)
            QVERIFY(applyEdited("Vantor One", [](ordered_json &p) { p["jack"]["jackShortSwitchDuration"] = 400.0; }));

        const VantorctlRun undone = run({"undo", "Vantor One", "1"});
        QCOMPARE(undone.status, 0);
        const ordered_json now = dump("Vantor One");
        // The gesture field is restored in both rows.
        QCOMPARE(now["gesture"]["gestureSpeed"], before["gesture"]["gestureSpeed"]);
        if (laterChange) {
            QCOMPARE(now["jack"]["jackShortSwitchDuration"], 400.0);
            QVERIFY2(undone.err.contains("changed since: jack.jackShortSwitchDuration"), qPrintable(undone.err));
        } else {
            QCOMPARE(now["jack"]["jackShortSwitchDuration"], before["jack"]["jackShortSwitchDuration"]);
            QVERIFY(!undone.err.contains("changed since"));
        }
        const ordered_json entries = history("Vantor One");
        // The undo is itself recorded as a new, last entry whose source names the undone change.
        QCOMPARE(entries.back()["source"], "Undo Change 1 (vantorctl)");
    }

    // Going back to a change makes the device hold what it held just after
    // it, across a later write of every setting.
    void rollbackAcrossAWriteOfEverySetting()
    {
        QVERIFY(applyEdited("Vantor Connect", [](ordered_json &p) { p["hub"]["volumeLevel"] = "Mute"; }));
        const ordered_json afterFirst = dump("Vantor Connect");
        // This change touches several parts at once, including removing outputIndex from an
        // action.
        QVERIFY(applyEdited("Vantor Connect", [](ordered_json &p) {
            p["hub"]["volumeLevel"] = "High";
            p["tracers"][1]["sensitivity"] = "Very High";
            p["outputDevices"][0]["actions"][1]["actionName"] = "Mouse Right Press & Hold";
            p["outputDevices"][0]["actions"][1].erase("outputIndex");
        }));
        // The dumps are parsed back as plain json, whose objects are sorted by key, so key order
        // does not affect the comparison.
        QVERIFY(nlohmann::json::parse(dump("Vantor Connect").dump()) != nlohmann::json::parse(afterFirst.dump()));

        const VantorctlRun diff = run({"diff", "Vantor Connect", "--since", "1"});
        QCOMPARE(diff.status, 0);
        // Each diff line gives the field, its value at change 1 and its value now, separated by
        // tabs.
        QVERIFY2(diff.out.contains("hub.volumeLevel\t\"Mute\"\t\"High\"\n"), qPrintable(diff.out));

        const VantorctlRun back = run({"rollback", "Vantor Connect", "1"});
        QCOMPARE(back.status, 0);
        // The changes are shown before they are written.
        QVERIFY2(back.out.indexOf("hub.volumeLevel") < back.out.indexOf("Wrote "), qPrintable(back.out));
        QCOMPARE(nlohmann::json::parse(dump("Vantor Connect").dump()), nlohmann::json::parse(afterFirst.dump()));
        // After the rollback, the device matches the state right after change 1.
        QCOMPARE(run({"diff", "Vantor Connect", "--since", "1"}).out, QStringLiteral("No changes since change 1\n"));
    }

    void refusesUnknownChanges_data()
    {
        // These rows expect status 1 when an id or change is not on record, and 2 when the
        // arguments themselves are refused (not a number, a zero trial value, two devices).
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("no such change") << QStringList{"undo", "Vantor One", "7"} << 1;
        QTest::newRow("not an id") << QStringList{"undo", "Vantor One", "x"} << 2;
        QTest::newRow("rollback to no change") << QStringList{"rollback", "Vantor One", "7"} << 1;
        QTest::newRow("bad trial") << QStringList{"rollback", "Vantor One", "1", "--trial", "0"} << 2;
        QTest::newRow("diff since nothing") << QStringList{"diff", "Vantor One", "--since", "9"} << 1;
        QTest::newRow("history of two") << QStringList{"history", "Vantor One", "Vantor Connect"} << 2;
    }

    void refusesUnknownChanges()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        const VantorctlRun r = run(arguments);
        QCOMPARE(r.status, status);
        // Every refusal says something on stderr.
        QVERIFY(!r.err.isEmpty());
    }
};

VANTOR_TEST_GUILESS_MAIN(TestVantorctlHistory)
#include "tst_vantorctl_history.moc"
