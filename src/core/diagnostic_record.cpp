#include "diagnostic_record.h"

#include <cstring>
#include <deque>
#include <mutex>

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace vantor {

namespace {

constexpr const char *ourPrefix = "vantor.";

struct Record {
    std::mutex mutex;
    std::deque<QString> lines;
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
    static Record record;
    return record;
}

bool isOurs(const char *category)
{
    return category && std::strncmp(category, ourPrefix, std::strlen(ourPrefix)) == 0;
}

constexpr int levelBit(QtMsgType type)
{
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
    return "debug";
}

void categoryFilter(QLoggingCategory *category)
{
    Record &record = theRecord();
    if (record.previousFilter)
        record.previousFilter(category);
    if (!isOurs(category->categoryName()))
        return;
    int shown = 0;
    for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg}) {
        if (category->isEnabled(type))
            shown |= levelBit(type);
        category->setEnabled(type, true);
    }
    const std::lock_guard lock(record.mutex);
    record.shownLevels.insert(QByteArray(category->categoryName()), shown);
}

bool shownByRules(const char *category, QtMsgType type)
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    const auto found = record.shownLevels.constFind(QByteArray(category));
    return found == record.shownLevels.cend() || (found.value() & levelBit(type)) != 0;
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isOurs(context.category)) {
        DiagnosticRecord::record(type, context.category, message);
        if (type != QtFatalMsg && !shownByRules(context.category, type))
            return;
    }
    if (const QtMessageHandler previous = theRecord().previousHandler)
        previous(type, context, message);
}

} // namespace

void DiagnosticRecord::install(int capacity)
{
    Record &record = theRecord();
    {
        const std::lock_guard lock(record.mutex);
        record.capacity = qMax(1, capacity);
        while (int(record.lines.size()) > record.capacity)
            record.lines.pop_front();
        if (record.installed)
            return;
        record.installed = true;
    }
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
    return QStringList(record.lines.cbegin(), record.lines.cend());
}

void DiagnosticRecord::clear()
{
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    record.lines.clear();
}

void DiagnosticRecord::record(QtMsgType type, const char *category, const QString &message)
{
    const QString line = QStringLiteral("%1 %2 %3: %4")
                                 .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")),
                                      QString::fromLatin1(category ? category : "default"),
                                      QString::fromLatin1(levelName(type)), withoutPayload(message));
    Record &record = theRecord();
    const std::lock_guard lock(record.mutex);
    record.lines.push_back(line);
    while (int(record.lines.size()) > record.capacity)
        record.lines.pop_front();
}

QString DiagnosticRecord::withoutPayload(const QString &message)
{
    static const QRegularExpression payloadStart(QStringLiteral(R"(["{]|\b[0-9A-Fa-f]{16,}\b)"));
    const QRegularExpressionMatch match = payloadStart.match(message);
    QString line = match.hasMatch() ? message.left(match.capturedStart()) + QStringLiteral("[payload cut]") : message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace vantor
