/*
 * Tests ChangeHistory, the log of profile edits for one device, kept under a BackupStore folder.
 * record gives each entry an id counting up from 1 and appends it as one JSON line to a file named
 * from the device kind and number. read returns the entries and sets aside any damaged tail. The
 * tests check that entries read back, that Limits trim old entries, that torn, hostile or oversize
 * files are handled, and that two processes can append at once. They also check going back to an
 * entry, undoing one entry, and the BackupError thrown when the folder cannot be made.
 */
#include <QTemporaryDir>
#include <QProcess>
#include <QtTest>

#include "change_history.h"
#include "history_undo.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// Fixed clock value handed to the histories, so that entry times can be compared exactly when they
// are read back.
const QDateTime historyNoon(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
// Device kind given to every history here; it shows lower-cased in the folder name, as in
// one-1234.
const QString one = QStringLiteral("One");
// Entries appended by each recording client; twoClientsRecordingAtOnce expects twice this many,
// with ids up to 80.
constexpr int entriesPerClient = 40;

// One-field change list for the gesture speed, from before to after, using the dotted path form
// the history stores.
QList<ProfileFieldChange> speedChange(int before, int after)
{
    return {{QStringLiteral("gesture.gestureSpeed"), Json(before), Json(after)}};
}

// The whole file as bytes, or an empty array when it cannot be opened, so a missing file compares
// as empty instead of stopping the test.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes bytes straight into a file, without going through ChangeHistory; Append mode puts a
// damaged tail after the entries already written. A failed QVERIFY here only returns from this
// helper, so the calling test goes on.
void writeFile(const QString &path, const QByteArray &content, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    QVERIFY(file.open(mode));
    file.write(content);
}

} // namespace

class TestChangeHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty change list records nothing, so ids still start at 1. Two records make two lines,
    // and a second ChangeHistory over the same store reads back their times, sources and before
    // and after values. A discarded Json value survives the round trip as discarded.
    void appendsEntriesWithIncreasingIdsAndReadsThemBack()
    {
        QTemporaryDir dir;
        BackupStore store(dir.path());
        // The lambda is the clock, so every entry gets historyNoon as its time and not the system
        // time.
        ChangeHistory history(store, one, 1234, [] { return historyNoon; });
        // No changes gives an empty optional and writes no line.
        QVERIFY(!history.record(QStringLiteral("Configure Gesture"), {}));
        const QList<ProfileFieldChange> reset{{QStringLiteral("gesture.gestureSpeed"), Json(300), Json(250)},
                                              {QStringLiteral("jack.actions[0].key"), Json("a"), Json(Json::value_t::discarded)}};
        QCOMPARE(history.record(QStringLiteral("Configure Gesture"), speedChange(250, 300))->id, 1);
        QCOMPARE(history.record(QStringLiteral("Reset Device Settings"), reset)->id, 2);
        // The file sits in a folder named from the kind lower-cased and the device number.
        QCOMPARE(history.filePath(), dir.path() + QStringLiteral("/one-1234/history.jsonl"));
        // One line per entry, so two records give two newlines.
        QCOMPARE(fileContent(history.filePath()).count('\n'), 2);

        // A fresh object reads from the file, not from anything the writer holds in memory.
        const HistoryRead read = ChangeHistory(store, one, 1234).read();
        QVERIFY(read.problem.isEmpty());
        QCOMPARE(read.entries.size(), 2);
        QCOMPARE(read.entries[0].source, QStringLiteral("Configure Gesture"));
        QCOMPARE(read.entries[0].time, historyNoon);
        QCOMPARE(read.entries[0].fields[0].before, Json(250));
        QCOMPARE(read.entries[0].fields[0].after, Json(300));
        QCOMPARE(read.entries[1].fields[1].path, QStringLiteral("jack.actions[0].key"));
        QVERIFY(read.entries[1].fields[1].after.is_discarded());
        // latest(1) returns only the newest entry, id 2.
        QCOMPARE(history.latest(1).first().id, 2);
        // Another device has a history of its own.
        QVERIFY(ChangeHistory(store, one, 99).read().entries.isEmpty());
    }

    // The newest entries are always kept, older ones only while they are
    // younger than a year; never more than the most.
    void keepsTheLatestEntriesAndThoseOfTheLastYear()
    {
        QTemporaryDir dir;
        BackupStore store(dir.path());
        QDateTime now = historyNoon;
        // keepEntries newest entries always stay, older ones stay while they are younger than
        // keepDays, and maxEntries caps the total. The checks below allow the count to run up to
        // two over a limit.
        const ChangeHistory::Limits limits{.keepEntries = 10, .keepDays = 366, .maxEntries = 30};
        ChangeHistory history(store, one, 1, [&now] { return now; }, limits);
        // Each record moves the clock forward first, so entries are days apart; the speed values
        // only need to differ.
        auto recordEvery = [&](int count, int days) {
            for (int i = 0; i < count; ++i) {
                now = now.addDays(days);
                history.record(QStringLiteral("save"), speedChange(i, i + 1));
            }
        };
        // A year's changes stay, up to the most.
        recordEvery(25, 1);
        // 25 entries a day apart are all within 366 days and under 30, so none are dropped.
        QCOMPARE(history.read().entries.size(), 25);
        recordEvery(10, 1);
        // 35 entries are more than maxEntries 30. The count may be up to 32, but the newest entry,
        // id 35, is always there.
        QVERIFY(history.read().entries.size() <= 30 + 2);
        QCOMPARE(history.read().entries.last().id, 35);
        // Two years later only the newest ones are kept.
        now = now.addYears(2);
        // Two years on, every earlier entry is older than keepDays, so only about keepEntries (10)
        // remain, and ids go on counting to 38.
        recordEvery(3, 1);
        const QList<HistoryEntry> entries = history.read().entries;
        QVERIFY2(entries.size() >= 10 && entries.size() <= 12, qPrintable(QString::number(entries.size())));
        QCOMPARE(entries.last().id, 38);
        // Without explicit limits, the 500 newest entries are kept.
        QCOMPARE(ChangeHistory::Limits().keepEntries, 500);
    }

    // A crash in the middle of an append leaves a torn last line: the entries
    // before it are read, the tail is set aside with a message, and the next
    // entry follows the last whole one.
    void aTornLastLineIsSetAside()
    {
        QTemporaryDir dir;
        BackupStore store(dir.path());
        ChangeHistory history(store, one, 1, [] { return historyNoon; });
        history.record(QStringLiteral("a"), speedChange(1, 2));
        history.record(QStringLiteral("b"), speedChange(2, 3));
        // Appends half an entry with no newline, as a crash during a write would leave it.
        writeFile(history.filePath(), "{\"id\":3,\"time\":\"2026-03-01T12:00:00.000Z\",\"sour", QIODevice::Append);

        // read keeps the two whole entries, moves the partial tail into setAsideFile and names
        // that file in problem. It also cuts the history back to its two whole lines.
        const HistoryRead read = history.read();
        QCOMPARE(read.entries.size(), 2);
        QVERIFY(!read.problem.isEmpty());
        QVERIFY(read.problem.contains(read.setAsideFile));
        QVERIFY(fileContent(read.setAsideFile).endsWith("\"sour"));
        QCOMPARE(fileContent(history.filePath()).count('\n'), 2);
        // The next id follows the last whole entry, so id 3 from the torn line is used again.
        QCOMPARE(history.record(QStringLiteral("c"), speedChange(3, 4))->id, 3);
        // With the tail cut away, a second read finds nothing wrong.
        QVERIFY(history.read().problem.isEmpty());
    }

    // Each row is a tail appended after one good entry. Each tail must be set aside whole, while
    // the good entry still reads.
    void aDamagedOrHostileFileNeverCrashes_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("not JSON") << QByteArray("garbage\n");
        QTest::newRow("not an entry") << QByteArray("[1,2,3]\n");
        // A well-formed entry whose id does not rise above the one before it.
        QTest::newRow("id going back") << QByteArray("{\"id\":1,\"time\":\"2026-03-01T12:00:00.000Z\",\"source\":\"x\",\"changes\":[]}" "\n");
        // Nesting deep enough to exhaust a recursive parser; it must be handled as damage and must
        // not crash.
        QTest::newRow("deeply nested") << QByteArray(200000, '[') + '\n';
        // A valid entry with deep nesting inside one field value.
        QTest::newRow("deep inside an entry")
                << QByteArray("{\"id\":5,\"time\":\"2026-03-01T12:00:00.000Z\",\"source\":\"x\",\"changes\":[{\"field\":\"a\",\"before\":")
                           + QByteArray(1000, '[') + QByteArray(1000, ']') + "}]}\n";
        // A single line of more than 3 MiB.
        QTest::newRow("a huge line") << QByteArray("{\"id\":5,\"source\":\"") + QByteArray(3 * 1024 * 1024, 'x') + "\"}\n";
        QTest::newRow("bad UTF-8") << QByteArray("{\"id\":5,\"source\":\"\xff\xfe\"}\n");
    }

    void aDamagedOrHostileFileNeverCrashes()
    {
        QFETCH(QByteArray, tail);
        QTemporaryDir dir;
        BackupStore store(dir.path());
        ChangeHistory history(store, one, 1, [] { return historyNoon; });
        history.record(QStringLiteral("a"), speedChange(1, 2));
        writeFile(history.filePath(), tail, QIODevice::Append);
        const HistoryRead read = history.read();
        QCOMPARE(read.entries.size(), 1);
        QVERIFY(!read.problem.isEmpty());
        // The set-aside file ends with exactly the tail that was appended, so none of it was
        // dropped or altered; other text may come before it.
        QCOMPARE(fileContent(read.setAsideFile).right(tail.size()), tail);
    }

    void aFileLargerThanAHistoryIsNotReadWhole()
    {
        QTemporaryDir dir;
        BackupStore store(dir.path());
        // maxFileSize bounds how much of the file read takes in; here it is 64 KiB.
        const ChangeHistory::Limits limits{.maxFileSize = 64 * 1024};
        ChangeHistory history(store, one, 1, [] { return historyNoon; }, limits);
        // The folder is made by hand, because this file is written without calling record.
        QDir().mkpath(QFileInfo(history.filePath()).path());
        QByteArray big;
        // Adds whole entries until the buffer first grows past maxFileSize.
        for (qint64 id = 1; big.size() <= limits.maxFileSize; ++id)
            big += QByteArrayLiteral("{\"id\":") + QByteArray::number(id)
                    + QByteArrayLiteral(",\"time\":\"2026-03-01T12:00:00.000Z\",\"source\":\"a\",\"changes\":[]}") + '\n';
        writeFile(history.filePath(), big);
        // The oversize file is reported as a problem, but entries are still returned, and
        // afterwards the file is no larger than maxFileSize.
        const HistoryRead read = history.read();
        QVERIFY(!read.problem.isEmpty());
        QVERIFY(!read.entries.isEmpty());
        QVERIFY(QFileInfo(history.filePath()).size() <= limits.maxFileSize);
    }

    // The app and vantorctl record at the same time, each a process of its
    // own: every entry of both lands whole, with an id of its own.
    void twoClientsRecordingAtOnce()
    {
        QTemporaryDir dir;
        // Starts this same test binary running only the recordingClient slot, passing the folder
        // and source name in the environment.
        auto client = [&dir](const QString &name) {
            auto process = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("VANTOR_HISTORY_CLIENT_FOLDER"), dir.path());
            environment.insert(QStringLiteral("VANTOR_HISTORY_CLIENT_NAME"), name);
            process->setProcessEnvironment(environment);
            // Client error output shows in the parent's output.
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("tst_change_history"), QStringLiteral("recordingClient")});
            return process;
        };
        const std::unique_ptr<QProcess> app = client(QStringLiteral("app"));
        const std::unique_ptr<QProcess> tool = client(QStringLiteral("vantorctl"));
        // Waits up to 30 seconds for each client; each must exit normally with code 0.
        for (QProcess *process : {app.get(), tool.get()}) {
            QVERIFY(process->waitForFinished(30000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }
        // Both clients wrote to device 1 of kind One in the same store.
        const HistoryRead read = ChangeHistory(BackupStore(dir.path()), one, 1).read();
        QVERIFY(read.problem.isEmpty());
        // Both clients' 80 entries are there, the last with id 80, and the read reports no
        // problem, so concurrent appends neither tore nor lost a line.
        QCOMPARE(read.entries.size(), 2 * entriesPerClient);
        QCOMPARE(read.entries.last().id, 2 * entriesPerClient);
        for (const QString &name : {QStringLiteral("app"), QStringLiteral("vantorctl")})
            QCOMPARE(std::count_if(read.entries.begin(), read.entries.end(), [&](const HistoryEntry &e) { return e.source == name; }),
                     entriesPerClient);
    }

    // One of the two clients above, in a process of its own.
    void recordingClient()
    {
        // Without the folder variable this slot is running inside the normal test run and not as a
        // client, so it skips.
        const QString folder = qEnvironmentVariable("VANTOR_HISTORY_CLIENT_FOLDER");
        if (folder.isEmpty())
            QSKIP("a client process of twoClientsRecordingAtOnce");
        // Records 40 entries under the source name from the environment; the parent counts entries
        // by that source.
        ChangeHistory history(BackupStore(folder), one, 1);
        for (int i = 0; i < entriesPerClient; ++i)
            history.record(qEnvironmentVariable("VANTOR_HISTORY_CLIENT_NAME"), speedChange(i, i + 1));
    }

    // Going back to an entry before a reset gives every field the reset
    // changed its value from before the reset; undoing an entry whose field
    // the reset changed again leaves that field.
    void rollbackAndUndoAcrossAReset()
    {
        // The profile as it is now, after both entries.
        const Json current = Json::parse(R"({"gesture":{"gestureSpeed":250,"bodyPart":"Head"},"outputs":[{"key":"a"}]})");
        const QList<HistoryEntry> entries{
                {1, historyNoon, QStringLiteral("Configure Gesture"), speedChange(250, 300)},
                {2, historyNoon, QStringLiteral("Reset Device Settings"),
                 {{QStringLiteral("gesture.gestureSpeed"), Json(300), Json(250)},
                  {QStringLiteral("gesture.bodyPart"), Json("Hand"), Json("Head")},
                  {QStringLiteral("outputs[0].key"), Json("F5"), Json("a")}}}};
        // Going back to entry 1 undoes the reset, which restores speed 300, body part Hand and key
        // F5.
        const std::optional<Json> afterFirst = profileAfterEntry(current, entries, 1);
        QVERIFY(afterFirst);
        QCOMPARE(*afterFirst, Json::parse(R"({"gesture":{"gestureSpeed":300,"bodyPart":"Hand"},"outputs":[{"key":"F5"}]})"));
        // The state after the newest entry is the current profile.
        QCOMPARE(*profileAfterEntry(current, entries, 2), current);
        // An id beyond the history gives no profile.
        QVERIFY(!profileAfterEntry(current, entries, 3));

        // Speed is now 250, not entry 1's after-value 300, because the reset changed it again. The
        // undo reports it in changedSince and leaves the profile as it is.
        const HistoryUndo undoFirst = undoEntry(current, entries[0]);
        QCOMPARE(undoFirst.changedSince, QStringList{"gesture.gestureSpeed"});
        QCOMPARE(undoFirst.profile, current);
        // All three reset fields still hold their after-values, so all three are undone, which
        // gives the same profile as going back to entry 1.
        const HistoryUndo undoReset = undoEntry(current, entries[1]);
        QCOMPARE(undoReset.undone.size(), 3);
        QCOMPARE(undoReset.profile, *afterFirst);
    }

    void aFolderThatCannotBeWrittenThrows()
    {
        QTemporaryDir dir;
        // A plain file stands where the store folder should be, so the history folder cannot be
        // created under it.
        writeFile(dir.path() + QStringLiteral("/blocked"), "x");
        BackupStore blocked(dir.path() + QStringLiteral("/blocked"));
        ChangeHistory history(blocked, one, 1);
        // record throws BackupError instead of returning an empty result.
        QVERIFY_THROWS_EXCEPTION(BackupError, history.record(QStringLiteral("a"), speedChange(1, 2)));
    }
};

VANTOR_TEST_GUILESS_MAIN(TestChangeHistory)
#include "tst_change_history.moc"
