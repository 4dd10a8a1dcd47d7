/*
 * Seeds fixed change histories for a demo One and a demo Connect, and gives a fixed "now" to show
 * them against. Each history's clock returns the local at, which seed sets to each change's time
 * before recording, so every entry carries its scripted time.
 */
#include "demo_history.h"

#include <QFile>

#include "app_logging.h"
#include "change_history.h"

namespace vantor {

namespace {

struct DemoChange {
    QDateTime time;
    const char *source;
    QList<ProfileFieldChange> fields;
};

void seed(const BackupStore &store, const QString &kind, qint64 serialNumber, const QList<DemoChange> &changes)
{
    QDateTime at;
    ChangeHistory history(store, kind, serialNumber, [&at] { return at; });
    // An existing history file is left alone, so seeding happens once per device and later runs
    // add nothing.
    if (QFile::exists(history.filePath()))
        return;
    try {
        for (const DemoChange &change : changes) {
            // The clock lambda reads at, so the entry recorded next is stamped with this time.
            at = change.time;
            history.record(QString::fromLatin1(change.source), change.fields);
        }
    } catch (const BackupError &e) {
        qCWarning(lcApp).noquote() << "demo history not written:" << e.message();
    }
}

QDateTime utc(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
}

} // namespace

void seedDemoHistory(const BackupStore &store)
{
    const auto field = [](const char *path, Json before, Json after) {
        return ProfileFieldChange{QString::fromLatin1(path), std::move(before), std::move(after)};
    };
    seed(store, QStringLiteral("One"), 100200345,
         {{utc(12, 11, 10, 15), "Configure Actions",
           {field("bluetoothDevices[0].actions.double", "Enter", "Right Click")}},
          {utc(12, 14, 9, 30), "Configure Gesture", {field("gesture.gestureSpeed", 250.0, 400.0)}},
          {utc(12, 15, 14, 2), "Undo Change 2", {field("gesture.gestureSpeed", 400.0, 250.0)}}});
    seed(store, QStringLiteral("Connect"), 200300456,
         {{utc(12, 10, 11, 0), "Hub Settings", {field("hub.volumeLevel", "Low", "Medium")}},
          {utc(12, 16, 15, 45), "Configure Tracer", {field("tracers[0].sensitivity", "Low", "Medium")}}});
}

QDateTime demoHistoryNow()
{
    // A fixed now, later than every seeded change.
    return utc(12, 17, 16, 0);
}

} // namespace vantor
