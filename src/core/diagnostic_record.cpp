/*
 * Keeps one process-wide Record behind a mutex, filled by a Qt message handler and a category
 * filter that install() chains in front of the previous ones. The filter switches on every level
 * of the vantor.* categories and remembers in shownLevels which levels the rules allowed. The
 * handler can then record everything yet pass on only what the rules would have shown. record()
 * cuts payloads, folds each category's run of transfer lines into one summary entry, tracked
 * through openSummaries, and keeps lines within capacity through trim(), which drops non-error
 * lines first.
 */
#include "diagnostic_record.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace vantor {

namespace {

// Only category names starting with this prefix are taken: "vantor.transport" matches, while
// "vantorx" does not, since the dot is part of the compared length.
constexpr const char *ourPrefix = "vantor.";

// What a run of transfer lines of one category added up to.
struct TransferSummary {
    QString category;
    QString firstTime;
    QString lastTime;
    int written = 0;
    int received = 0;
    int chunks = 0;
    int errors = 0;

    // Example: firstTime 12:00:01.000, lastTime 12:00:02.500, 3 written, 2 received, no chunks, no
    // errors gives "12:00:01.000 vantor.transport transfer: 3 frames written, 2 received, 0 errors
    // (until 12:00:02.500)"; the chunk count appears only when non-zero, and the span only when
    // the two times differ.
    QString text() const
    {
        QString counts = QStringLiteral("%1 frames written, %2 received").arg(written).arg(received);
        if (chunks > 0)
            counts += QStringLiteral(", %1 firmware chunks sent").arg(chunks);
        counts += errors == 1 ? QStringLiteral(", 1 error") : QStringLiteral(", %1 errors").arg(errors);
        const QString span = firstTime == lastTime ? QString() : QStringLiteral(" (until %1)").arg(lastTime);
        return QStringLiteral("%1 %2 transfer: %3%4").arg(firstTime, category, counts, span);
    }
};

// Either a plain formatted line or, when summary is set, a transfer summary whose text is rebuilt
// from its current counts on each lines() call; error marks the entries trim() removes last.
struct Entry {
    QString line;
    bool error = false;
    std::optional<TransferSummary> summary;

    QString text() const { return summary ? summary->text() : line; }
};

// other keeps a summary open and moves its last time, but adds to none of its counters.
enum class Transfer { none, written, received, chunk, other };

// Which transfer line a message is, if any (matched after the payload is cut).
Transfer transferKind(const QString &message)
{
    static const QRegularExpression written(QStringLiteral(R"(^\[BLE\] (Writing|Raw write) \d+ bytes)"));
    static const QRegularExpression received(QStringLiteral(R"(^\[BLE\] onValueChange: char=)"));
    static const QRegularExpression chunk(QStringLiteral(R"(^FirmwareUpdate: Chunk #\d+/\d+ complete)"));
    static const QRegularExpression other(QStringLiteral(
            R"(^(\[BLE\] (Write complete|Raw write complete|Response part:|Raw response|Burst write: \d+ messages)|FirmwareUpdate: Chunk #\d+( window \d+/\d+ \(|/\d+ \d+ sub-chunks)))"));
    // The patterns are tried in this order and the first match wins, so a line fitting two of them
    // takes the earlier kind.
    if (written.match(message).hasMatch())
        return Transfer::written;
    if (received.match(message).hasMatch())
        return Transfer::received;
    if (chunk.match(message).hasMatch())
        return Transfer::chunk;
    if (other.match(message).hasMatch())
        return Transfer::other;
    return Transfer::none;
}

struct Record {
    std::mutex mutex;
    // A std::list, so the iterators held in openSummaries stay valid while other entries are
    // appended or erased.
    std::list<Entry> lines;
    // The summary each category's transfer lines add to, while its run lasts.
    QHash<QString, std::list<Entry>::iterator> openSummaries;
    QList<QPair<QString, QString>> facts;
    QStringList privateNames;
    QList<qint64> privateNumbers;
    int capacity = DiagnosticRecord::defaultCapacity;
    bool installed = false;
    // Per category, the levels the logging rules let through to the previous
    // handler (bit per QtMsgType); the record itself takes every level.
    QHash<QByteArray, int> shownLevels;
    QtMessageHandler previousHandler = nullptr;
    QLoggingCategory::CategoryFilter previousFilter = nullptr;
};

Record &theRecord()
{
    // Built on first use, whether that is the handler, the filter or a call through the public
    // API.
    static Record record;
    return record;
}

bool isOurs(const char *category)
{
    return category && std::strncmp(category, ourPrefix, std::strlen(ourPrefix)) == 0;
}

constexpr int levelBit(QtMsgType type)
{
    // One bit per message type, so all the levels shown for a category fit in one int mask.
    return 1 << int(type);
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    // Reached only for a value outside the enumerators listed above.
    return "debug";
}

void categoryFilter(QLoggingCategory *category)
{
    Record &record = theRecord();
    // The previous filter runs first, so the levels it leaves enabled are taken as the rules'
    // choice before this filter enables every level.
    if (record.previousFilter)
        record.previousFilter(category);
    if (!isOurs(category->categoryName()))
        return;
    int shown = 0;
    // Fatal is not in this loop; messageHandler passes fatal messages on whatever the mask says.
    for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg}) {
        if (category->isEnabled(type))
            shown |= levelBit(type);
        category->setEnabled(type, true);
    }
    const std::lock_guard lock(record.mutex);
    // insert replaces any earlier mask for the category, so a later run of the filter updates it.
    record.shownLevels.insert(QByteArray(category->categoryName()), shown);
}

bool shownByRules(const char *category, QtMsgType type)
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    const auto found = record.shownLevels.constFind(QByteArray(category));
    // A category the filter has not seen yet counts as shown at every level.
    return found == record.shownLevels.cend() || (found.value() & levelBit(type)) != 0;
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isOurs(context.category)) {
        DiagnosticRecord::record(type, context.category, message);
        // Fatal messages always go on to the previous handler; other messages of our categories go
        // on only when the rules let their level through.
        if (type != QtFatalMsg && !shownByRules(context.category, type))
            return;
    }
    // Messages of other categories pass straight through; when there is no previous handler, the
    // message goes no further.
    if (const QtMessageHandler previous = theRecord().previousHandler)
        previous(type, context, message);
}

// Drops lines, oldest first, until the record fits; errors go last.
void trim(Record &record)
{
    // Example: with capacity 3 and entries [error, info, error, info], the info at the second
    // position is dropped; only when every entry is an error does the oldest one go.
    while (int(record.lines.size()) > record.capacity) {
        auto victim = std::find_if(record.lines.begin(), record.lines.end(), [](const Entry &e) { return !e.error; });
        if (victim == record.lines.end())
            victim = record.lines.begin();
        // A summary still open for its category is also removed from openSummaries, so no stored
        // iterator points at an erased entry, and that category's next transfer line starts a new
        // summary.
        if (victim->summary) {
            const auto open = record.openSummaries.constFind(victim->summary->category);
            if (open != record.openSummaries.cend() && open.value() == victim)
                record.openSummaries.erase(open);
        }
        record.lines.erase(victim);
    }
}

} // namespace

void DiagnosticRecord::install(int capacity)
{
    Record &record = theRecord();
    {
        const std::lock_guard lock(record.mutex);
        // Capacity is at least 1, and lowering it trims at once, even on a repeated call.
        record.capacity = qMax(1, capacity);
        trim(record);
        // Repeated calls stop here, so the handler and filter are chained only once.
        if (record.installed)
            return;
        record.installed = true;
    }
    // Installed outside the lock: the handler and filter lock the same non-recursive mutex and may
    // run while installation is under way.
    record.previousHandler = qInstallMessageHandler(messageHandler);
    record.previousFilter = QLoggingCategory::installFilter(categoryFilter);
}

bool DiagnosticRecord::isInstalled()
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    return record.installed;
}

QStringList DiagnosticRecord::lines()
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    QStringList lines;
    // Summary text is formatted here, so an open summary shows its counts as of this call.
    for (const Entry &entry : record.lines)
        lines << entry.text();
    return lines;
}

void DiagnosticRecord::clear()
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    record.lines.clear();
    // openSummaries goes together with the lines because its iterators point into that list;
    // shownLevels, capacity and installation are kept.
    record.openSummaries.clear();
    record.facts.clear();
    record.privateNames.clear();
    record.privateNumbers.clear();
}

void DiagnosticRecord::record(QtMsgType type, const char *category, const QString &message)
{
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    const QString categoryName = QString::fromLatin1(category ? category : "default");
    // The payload is cut before classification, so the error words and transfer patterns are
    // matched only against the text that remains.
    const QString text = withoutPayload(message);
    const bool error = isError(type, text);
    // An error line is never folded into a summary.
    const Transfer transfer = error ? Transfer::none : transferKind(text);

    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    if (transfer != Transfer::none) {
        auto open = record.openSummaries.find(categoryName);
        // First transfer line of a run: a summary entry is appended and its position remembered,
        // and later lines of that category update it in place, even after other categories' lines
        // have followed it.
        if (open == record.openSummaries.end()) {
            Entry entry;
            entry.summary = TransferSummary{categoryName, time, time};
            record.lines.push_back(std::move(entry));
            open = record.openSummaries.insert(categoryName, std::prev(record.lines.end()));
        }
        TransferSummary &summary = *open.value()->summary;
        summary.lastTime = time;
        summary.written += transfer == Transfer::written ? 1 : 0;
        summary.received += transfer == Transfer::received ? 1 : 0;
        summary.chunks += transfer == Transfer::chunk ? 1 : 0;
        // If trimming erases this summary, trim also drops it from openSummaries.
        trim(record);
        return;
    }
    if (error) {
        // An error counts in every transfer under way and ends none of them.
        for (auto &open : record.openSummaries)
            ++open->summary->errors;
    } else {
        // Any other line of the category ends its run, so its next transfer line starts a new
        // summary after this line.
        record.openSummaries.remove(categoryName);
    }
    record.lines.push_back(Entry{QStringLiteral("%1 %2 %3: %4").arg(time, categoryName, QString::fromLatin1(levelName(type)), text),
                                 error, std::nullopt});
    trim(record);
}

bool DiagnosticRecord::isError(QtMsgType type, const QString &message)
{
    static const QRegularExpression failure(
            QStringLiteral(R"(\b(error|errors|fail|failed|failure|lost|timed out|refused|not restored|no answer|not started)\b)"),
            QRegularExpression::CaseInsensitiveOption);
    // Warning, critical and fatal always count; debug and info count only when one of the words
    // appears whole, in any case: "Connection Lost" counts, "lostness" does not.
    return type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg || failure.match(message).hasMatch();
}

void DiagnosticRecord::noteFact(const QString &name, const QString &value)
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    // Facts keep the order they were first noted in; a repeated name changes its value in place.
    for (auto &fact : record.facts) {
        if (fact.first == name) {
            fact.second = value;
            return;
        }
    }
    record.facts.append({name, value});
}

QList<QPair<QString, QString>> DiagnosticRecord::facts()
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    return record.facts;
}

QString DiagnosticRecord::privateName(const QString &name)
{
    // A blank or whitespace-only name is returned without being noted.
    if (name.trimmed().isEmpty())
        return name;
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    if (!record.privateNames.contains(name))
        record.privateNames << name;
    return name;
}

QStringList DiagnosticRecord::privateNames()
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    return record.privateNames;
}

void DiagnosticRecord::notePrivateNumber(qint64 number)
{
    // Zero and negative numbers are not noted, so a serial number left at 0 never becomes private.
    if (number <= 0)
        return;
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    if (!record.privateNumbers.contains(number))
        record.privateNumbers << number;
}

QList<qint64> DiagnosticRecord::privateNumbers()
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    return record.privateNumbers;
}

QString DiagnosticRecord::withoutPayload(const QString &message)
{
    // The cut starts at the first double quote, opening brace or whole-word run of 16 or more hex
    // digits, so "Response part: {"RSLT":0}" becomes "Response part: [payload cut]"; a 15-digit
    // hex run is kept.
    static const QRegularExpression payloadStart(QStringLiteral(R"(["{]|\b[0-9A-Fa-f]{16,}\b)"));
    const QRegularExpressionMatch match = payloadStart.match(message);
    QString line = match.hasMatch() ? message.left(match.capturedStart()) + QStringLiteral("[payload cut]") : message;
    // Newlines become spaces so that each entry stays a single line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace vantor
