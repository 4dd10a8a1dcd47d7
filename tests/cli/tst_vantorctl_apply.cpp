/*
 * Drives vantorctl's apply, diff, backups, dump and firmware commands as separate processes over
 * the simulated devices, whose state is kept in a folder passed with --sim-state so one run's
 * writes are seen by the next. init gives each test function its own state folder and its own
 * XDG_DATA_HOME, both under one temporary folder. The helpers dump a device to ordered JSON, save
 * an edited profile to a file and list a device's backups. Most tests edit a dump, apply it, then
 * compare the next dump, the backups list and the printed text; the --trial tests drive one
 * process interactively, answering on standard input or by a signal.
 */
#include <csignal>

#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "vantorctl_process.h"
#include "test_suite.h"

using nlohmann::ordered_json;

// vantorctl apply, diff and backups over simulated devices kept in a state
// folder between runs, whose backups go to that folder; the user's data
// folder (one of the test's own) stays untouched.
class TestVantorctlApply : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Holds the simulated devices' state between runs and, as simulatorBackupsStayApart expects,
    // their backups under "backups"; set anew by init.
    QString m_state;
    // vantorctlEnvironment plus this test's XDG_DATA_HOME; tests insert further variables here,
    // which last only until the next init.
    QProcessEnvironment m_environment;

    VantorctlRun run(const QStringList &arguments, const QByteArray &input = {}) const
    {
        // Every run made through here uses the simulator and the current state folder, so it sees
        // what earlier runs of the same test wrote.
        return runWith(QStringList{"--simulator", "--sim-state", m_state} + arguments, input);
    }

    VantorctlRun runWith(const QStringList &arguments, const QByteArray &input) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(VANTORCTL_PATH), arguments);
        // The input is written and the write channel closed before waiting, so a command reading
        // the profile from "-" sees end of input; with empty input it sees end of input at once.
        process.write(input);
        process.closeWriteChannel();
        // A run is given 60 s; on timeout it is killed and reaped, and status -1 with "timed out"
        // as its error makes every comparison fail instead of hanging.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {-1, {}, QStringLiteral("timed out")};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    ordered_json dump(const QString &device) const
    {
        const VantorctlRun r = run({"dump", device});
        // A failed dump logs vantorctl's error and returns a null value, so the caller's
        // comparison fails instead of the parse throwing on empty output.
        if (r.status != 0) {
            qWarning().noquote() << r.err;
            return {};
        }
        // ordered_json keeps member order, so comparing two dumps also compares their order;
        // appliesAnEditedAction re-parses into plain json where order must not count.
        return ordered_json::parse(r.out.toStdString());
    }

    QString save(const QString &name, const ordered_json &profile) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // If the file cannot be opened nothing is written but the path is still returned, and the
        // apply that reads it then fails.
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::fromStdString(profile.dump(2)));
        return path;
    }

    // The backup folder of real devices, in the test's data folder.
    QString realBackups() const
    {
        // The data folder init set, which vantorctl uses for real devices; the simulator tests
        // expect it never to gain this folder.
        return m_environment.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/Vantor/backups");
    }

    QStringList backupLines(const QString &device) const
    {
        const VantorctlRun r = run({"backups", device});
        // A failed run and the "No backups" reply both give an empty list, which tests compare
        // with QStringList(); otherwise each non-empty line is one backup, split in
        // appliesAnEditedAction into three tab-separated columns: the second is the reason, the
        // third a file that apply accepts.
        if (r.status != 0 || r.out.startsWith(QLatin1String("No backups")))
            return {};
        return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void init()
    {
        // The folder is named after the test function only, so the rows of a data-driven function
        // share one state folder; those tests therefore read their starting values from a fresh
        // dump in each row.
        m_state = m_dir.filePath(QStringLiteral("state-%1").arg(QTest::currentTestFunction()));
        QDir().mkpath(m_state);
        // Rebuilt for every test so that TMPDIR or VANTOR_SIM_FIRMWARE_IMAGE_SIZE inserted by one
        // test does not reach the next.
        m_environment = vantorctlEnvironment();
        const QString data = m_dir.filePath(QStringLiteral("data-%1").arg(QTest::currentTestFunction()));
        QDir().mkpath(data);
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    }

    // dump, an edit of one action, apply: the next dump shows exactly that
    // change, and the settings before it were backed up.
    void appliesAnEditedAction()
    {
        ordered_json profile = dump("Vantor Connect");
        QCOMPARE(profile["outputDevices"][0]["actions"][1]["actionName"], "Mouse Left Press & Hold");
        // Renaming the action and dropping outputIndex lets vantorctl supply the index for the new
        // name, which the dry run shows going from 10 to 18.
        profile["outputDevices"][0]["actions"][1]["actionName"] = "Mouse Right Press & Hold";
        profile["outputDevices"][0]["actions"][1].erase("outputIndex");
        const QString file = save("edited.json", profile);

        // The dry run prints one tab-separated line per changed field: the group to write, the
        // field's path, the old value and the new; it writes nothing and takes no backup, as the
        // two checks after diff confirm.
        const VantorctlRun dry = run({"apply", "--dry-run", "Vantor Connect", file});
        QCOMPARE(dry.status, 0);
        QCOMPARE(dry.out, QStringLiteral("outputDevices[0].actions\toutputDevices[0].actions[1].actionName\t"
                                         "\"Mouse Left Press & Hold\"\t\"Mouse Right Press & Hold\"\n"
                                         "outputDevices[0].actions\toutputDevices[0].actions[1].outputIndex\t10\t18\n"));
        // diff prints exactly what the dry run printed.
        QCOMPARE(run({"diff", "Vantor Connect", file}).out, dry.out);
        QCOMPARE(dump("Vantor Connect")["outputDevices"][0]["actions"][1]["actionName"], "Mouse Left Press & Hold");
        QCOMPARE(backupLines("Vantor Connect"), QStringList());

        const VantorctlRun applied = run({"apply", "Vantor Connect", file});
        QCOMPARE(applied.status, 0);
        // A real apply prints one "Wrote" line per group written, here only
        // outputDevices[0].actions, and reports the backup on standard error.
        QCOMPARE(applied.out, QStringLiteral("Wrote outputDevices[0].actions\n"));
        QVERIFY2(applied.err.contains("Backed up the device's settings to "), qPrintable(applied.err));

        // Exactly that change (compared without regard to member order).
        profile["outputDevices"][0]["actions"][1]["outputIndex"] = 18;
        QCOMPARE(nlohmann::json::parse(dump("Vantor Connect").dump()), nlohmann::json::parse(profile.dump()));

        const QStringList backups = backupLines("Vantor Connect");
        QCOMPARE(backups.size(), 1);
        const QStringList columns = backups[0].split(QLatin1Char('\t'));
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[1], QStringLiteral("before applying %1").arg(file));
        // Applying the backup restores the settings before the change.
        QCOMPARE(run({"apply", "Vantor Connect", columns[2]}).status, 0);
        QCOMPARE(dump("Vantor Connect")["outputDevices"][0]["actions"][1]["actionName"], "Mouse Left Press & Hold");
    }

    // A device's own profile changes nothing, sends no write and takes no backup.
    void reapplyingADumpChangesNothing()
    {
        const VantorctlRun dumped = run({"dump", "Vantor One"});
        QCOMPARE(dumped.status, 0);
        // "-" reads the profile from standard input; dump's output is passed on byte for byte.
        const VantorctlRun applied = run({"apply", "Vantor One", "-"}, dumped.out.toUtf8());
        QCOMPARE(applied.status, 0);
        QCOMPARE(applied.out, QStringLiteral("No changes: the device already has these settings.\n"));
        QCOMPARE(backupLines("Vantor One"), QStringList());
        // This comparison keeps member order, so the device's settings and their order are both
        // unchanged.
        QCOMPARE(dump("Vantor One"), ordered_json::parse(dumped.out.toStdString()));
    }

    void readsTheProfileFromStandardInput()
    {
        ordered_json profile = dump("Vantor One");
        // A speed of 640.0 is the only edit, so only the gesture group is written and exactly one
        // backup is taken.
        profile["gesture"]["gestureSpeed"] = 640.0;
        const VantorctlRun applied = run({"apply", "Vantor One", "-"}, QByteArray::fromStdString(profile.dump()));
        QCOMPARE(applied.status, 0);
        QCOMPARE(applied.out, QStringLiteral("Wrote gesture\n"));
        QCOMPARE(dump("Vantor One")["gesture"]["gestureSpeed"], 640.0);
        QCOMPARE(backupLines("Vantor One").size(), 1);
    }

    // Refused profiles and bad usage: status 2, the reason, nothing written.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        // A One profile whose second Bluetooth device has an action name that is not a known one;
        // the error names the input ("-" for standard input) and the JSON path to the field.
        const QByteArray one = R"({"format":"vantor-profile","version":1,"kind":"One",
            "bluetoothDevices":[{},{"actions":{"double":"Left Clik"}},{}]})";
        QTest::newRow("unknown action") << QStringList{"apply", "Vantor One", "-"} << one
                                        << R"(-: bluetoothDevices[1].actions.double: unknown action "Left Clik")";
        // This row targets the Connect, while the before-and-after checks in refusals look at the
        // One.
        QTest::newRow("other kind") << QStringList{"apply", "Vantor Connect", "-"}
                                    << QByteArray(R"({"format":"vantor-profile","version":1,"kind":"One"})")
                                    << "-: kind: a profile of a One cannot be applied to Vantor Connect, a Connect";
        QTest::newRow("other version") << QStringList{"diff", "Vantor One", "-"}
                                       << QByteArray(R"({"format":"vantor-profile","version":2,"kind":"One"})")
                                       << "-: version: version 2 is not supported";
        QTest::newRow("not JSON") << QStringList{"apply", "Vantor One", "-"} << QByteArray("gesture speed 300")
                                  << "-: the file is not JSON";
        QTest::newRow("no such file") << QStringList{"apply", "Vantor One", "/nonexistent/p.json"} << QByteArray()
                                      << "Cannot read /nonexistent/p.json";
        QTest::newRow("no file") << QStringList{"apply", "Vantor One"} << QByteArray()
                                 << "apply takes a device name and a profile file";
        // --dry-run is an option of apply only; diff refuses it as unknown.
        QTest::newRow("dry run of diff") << QStringList{"diff", "--dry-run", "Vantor One", "-"} << QByteArray()
                                         << "diff: unknown option --dry-run";
    }

    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        // Every row is checked by dumping the One before and after and listing its backups, which
        // must stay empty.
        const ordered_json before = dump("Vantor One");
        const VantorctlRun r = run(arguments, input);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Standard output stays empty, so no "Wrote" line was printed.
        QCOMPARE(r.out, QString());
        QCOMPARE(dump("Vantor One"), before);
        QCOMPARE(backupLines("Vantor One"), QStringList());
    }

    // Without a backup nothing is written: the backup folder's place is taken by a file.
    void refusesToWriteWithoutABackup()
    {
        // A plain file named "backups" in the state folder takes the place where vantorctl would
        // create its backup folder.
        QFile blocker(m_state + QStringLiteral("/backups"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ordered_json profile = dump("Vantor One");
        profile["jack"]["jackLongSwitchDuration"] = 2000.0;
        const VantorctlRun r = run({"apply", "Vantor One", "-"}, QByteArray::fromStdString(profile.dump()));
        // Failing to back up gives status 1, not the 2 of a refused profile, and the value keeps
        // its old 1000.0 instead of the requested 2000.0.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Cannot create the backup folder") && r.err.contains("nothing was written"), qPrintable(r.err));
        QCOMPARE(dump("Vantor One")["jack"]["jackLongSwitchDuration"], 1000.0);
    }

    // The simulated devices' backups go to the state folder, or without one to
    // a temporary folder of the run; never among the real devices' backups.
    void simulatorBackupsStayApart()
    {
        ordered_json profile = dump("Vantor One");
        profile["gesture"]["gestureSpeed"] = 640.0;
        const QByteArray edited = QByteArray::fromStdString(profile.dump());
        const VantorctlRun kept = run({"apply", "Vantor One", "-"}, edited);
        QCOMPARE(kept.status, 0);
        // With a state folder the backup goes under its "backups" folder, in a file or folder
        // whose name begins "one-" for the One.
        QVERIFY2(kept.err.contains(QStringLiteral("to %1/backups/one-").arg(m_state)), qPrintable(kept.err));
        QCOMPARE(backupLines("Vantor One").size(), 1);

        const QString temporary = m_dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(temporary);
        // Without --sim-state the backup goes to a temporary folder under TMPDIR, here a folder of
        // the test's own so that it can be checked afterwards.
        m_environment.insert(QStringLiteral("TMPDIR"), temporary);
        const VantorctlRun once = runWith({"--simulator", "apply", "Vantor One", "-"}, edited);
        QCOMPARE(once.status, 0);
        QVERIFY2(once.err.contains(QStringLiteral("to %1/").arg(temporary)), qPrintable(once.err));
        // Removed with the run.
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY2(!QDir(realBackups()).exists(), qPrintable(realBackups()));
    }

    // apply --trial: the question after the write; only "y" keeps the settings.
    void triedApplyKeepsOnlyOnYes_data()
    {
        QTest::addColumn<QByteArray>("answer"); // "timeout" and "interrupt" leave standard input open
        QTest::addColumn<int>("status");
        QTest::newRow("yes") << QByteArray("y\n") << 0;
        QTest::newRow("no") << QByteArray("n\n") << 1;
        QTest::newRow("empty line") << QByteArray("\n") << 1;
        QTest::newRow("end of input") << QByteArray() << 1;
        // "timeout" and "interrupt" are markers for the test and are never written to the process.
        QTest::newRow("no answer in time") << QByteArray("timeout") << 1;
        QTest::newRow("Ctrl-C") << QByteArray("interrupt") << 1;
    }
    void triedApplyKeepsOnlyOnYes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        ordered_json profile = dump("Vantor One");
        const double before = profile["gesture"]["gestureSpeed"].get<double>();
        profile["gesture"]["gestureSpeed"] = before + 300.0;
        const QString file = save("tried.json", profile);

        // Time enough to answer, except when the answer is to come too late.
        const QString seconds = answer == "timeout" ? QStringLiteral("1") : QStringLiteral("30");
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(VANTORCTL_PATH),
                      QStringList{"--simulator", "--sim-state", m_state, "apply", "Vantor One", file, "--trial", seconds});
        QVERIFY(process.waitForStarted());
        const bool leaveOpen = answer == "timeout" || answer == "interrupt";
        QByteArray err;
        // The question comes after the write.
        while (!err.contains("Keep these settings? [y/N]") && process.state() == QProcess::Running) {
            process.waitForReadyRead(5000);
            err += process.readAllStandardError();
        }
        // The prompt names the trial time, for example "(reverting in 30 s)" for the rows given 30
        // s.
        QVERIFY2(err.contains(QStringLiteral("Keep these settings? [y/N] (reverting in %1 s)").arg(seconds).toUtf8()), err.constData());
        // SIGINT goes to the child as Ctrl-C in a terminal would send it; standard input stays
        // open, so the signal alone ends the wait.
        if (answer == "interrupt")
            ::kill(pid_t(process.processId()), SIGINT);
        else if (!leaveOpen)
            process.write(answer);
        // The write channel is closed after the answer; in the "end of input" row nothing is
        // written, so the child sees only end of input, which does not count as yes.
        if (!leaveOpen)
            process.closeWriteChannel();
        // The process may already have ended; otherwise 30 s is allowed, more than the 1 s of the
        // timeout row.
        QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(30000));
        err += process.readAllStandardError();
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(process.exitCode(), status);
        if (status == 0) {
            QCOMPARE(out, QStringLiteral("Wrote gesture\nKept the new settings.\n"));
            QCOMPARE(dump("Vantor One")["gesture"]["gestureSpeed"], before + 300.0);
        } else {
            QVERIFY(out.startsWith(QStringLiteral("Wrote gesture\n")));
            // Every answer but "y" gives status 1; the "Wrote gesture" line is still printed
            // because the write came first, and standard error then names each field written back.
            QVERIFY2(err.contains("the new settings were not kept; the previous settings are written back"), err.constData());
            QVERIFY2(err.contains("Put back: gesture.gestureSpeed\n"), err.constData());
            QCOMPARE(dump("Vantor One")["gesture"]["gestureSpeed"], before);
        }
        // The record of the trial (beside the simulated devices' backups) is gone either way.
        for (const QString &folder : {m_environment.value(QStringLiteral("XDG_DATA_HOME")), m_state}) {
            QDirIterator records(folder, {"*.trial"}, QDir::Files, QDirIterator::Subdirectories);
            QVERIFY2(!records.hasNext(), qPrintable(folder));
        }
    }

    // A trial of the same device that another program runs, or the record of
    // one never kept or reverted: refused before anything is written, and
    // the record stays exactly as it was.
    void triedApplyLeavesAnotherTrialAlone_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("record left behind") << false;
        QTest::newRow("trial running elsewhere") << true;
    }
    void triedApplyLeavesAnotherTrialAlone()
    {
        QFETCH(bool, running);
        ordered_json profile = dump("Vantor One");
        const ordered_json before = profile["gesture"]["gestureSpeed"];
        profile["gesture"]["gestureSpeed"] = before.get<double>() + 300.0;
        const QString file = save("tried.json", profile);

        // The folder is named "one-" followed by the serial number that the simulated One's dump
        // reports, like the backup folders simulatorBackupsStayApart expects.
        const QString folder = m_state + QStringLiteral("/backups/one-100200345");
        QVERIFY(QDir().mkpath(folder));
        const QString recordPath = folder + QStringLiteral("/pending.trial");
        // A trial record for the same One, owned by another program, written exactly as given so
        // it can be compared byte for byte afterwards.
        const QByteArray record = R"({"format":"vantor-trial","version":1,"device":{"kind":"One","serialNumber":100200345,)"
                                  R"("name":"Vantor One"},"deadline":"2026-03-01T12:00:20.000Z","change":"gesture settings",)"
                                  R"("changedFields":[],"owner":"app-elsewhere","before":{}})";
        {
            QFile out(recordPath);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(record);
        }
        // The lock file beside the record is what the "running" row takes; it is held until this
        // QLockFile is destroyed at the end of the function, and the other row leaves only the
        // record.
        QLockFile lock(recordPath + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (running)
            QVERIFY(lock.tryLock(0));

        const VantorctlRun r = run({"apply", "Vantor One", file, "--trial", "30"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(running ? "another program is trying a change on Vantor One"
                                        : "was never kept or reverted"),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains("Nothing was written"), qPrintable(r.err));
        QVERIFY(!r.out.contains(QStringLiteral("Wrote")));
        QFile in(recordPath);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // The record is unchanged byte for byte, and neither the device nor the backups list
        // changed.
        QCOMPARE(in.readAll(), record);
        QCOMPARE(dump("Vantor One")["gesture"]["gestureSpeed"], before);
        QVERIFY(backupLines(QStringLiteral("Vantor One")).isEmpty());
    }

    void triedApplyRefusesStandardInputForTheProfile()
    {
        // With --trial, standard input carries the answer, so "-" as the profile is refused with
        // status 2.
        const VantorctlRun r = run({"apply", "Vantor One", "-", "--trial", "20"}, "{}");
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains("--trial reads the answer from standard input"), qPrintable(r.err));
        // A trial time of 0 with a file path also ends with status 2.
        QCOMPARE(run({"apply", "Vantor One", "p.json", "--trial", "0"}).status, 2);
    }

    void backsUpBeforeAFirmwareUpdate()
    {
        // This variable is set only for this test's runs, since init rebuilds the environment.
        m_environment.insert(QStringLiteral("VANTOR_SIM_FIRMWARE_IMAGE_SIZE"), QStringLiteral("4096"));
        const VantorctlRun r = run({"firmware", "update", "Vantor One"});
        QCOMPARE(r.status, 0);
        const QStringList backups = backupLines("Vantor One");
        QCOMPARE(backups.size(), 1);
        // The reason column of the only backup is "before a firmware update", and again nothing
        // went to the real devices' backup folder.
        QVERIFY2(backups[0].contains("\tbefore a firmware update\t"), qPrintable(backups[0]));
        QVERIFY(!QDir(realBackups()).exists());
    }
};

VANTOR_TEST_GUILESS_MAIN(TestVantorctlApply)
#include "tst_vantorctl_apply.moc"
