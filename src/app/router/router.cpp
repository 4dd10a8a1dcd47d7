/*
 * Keeps the screen stack as a flat list model, one Entry per row, with the top screen last. go,
 * push and pop update the list between the matching model notifications and then emit
 * stackChanged. Every location is first resolved through the route table and the screen locator. A
 * failure is logged and emitted as navigationFailed and leaves the list untouched. A pushed entry
 * holds a completer that finishes with the pop result, or with an empty value when go replaces the
 * stack or the router is destroyed. Back requests go through maybePop, which waits while the write
 * queue is busy and otherwise lets a screen's guard decide.
 */
#include "router.h"

#include <utility>

#include <QFile>

#include "app_logging.h"
#include "errors.h"

namespace vantor {

Router::Router(RouteTable table, ScreenLocator locator, QObject *parent)
    : QAbstractListModel(parent), m_table(std::move(table)), m_locator(std::move(locator))
{
}

Router::~Router()
{
    // Any completer still pending finishes with an empty result, so waiting pushers are not left
    // waiting after the router is gone.
    for (Entry &entry : m_entries)
        _complete(entry, {});
}

QUrl Router::qrcScreenLocator(const QString &screen)
{
    // For example, "HomeScreen" is looked up as ":/Vantor/HomeScreen.qml" and returned as
    // "qrc:/Vantor/HomeScreen.qml".
    const QString path = QStringLiteral(":/Vantor/%1.qml").arg(screen);
    if (!QFile::exists(path))
        return {};
    return QUrl(QStringLiteral("qrc") + path);
}

int Router::rowCount(const QModelIndex &parent) const
{
    // The model is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant Router::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case SourceRole:
        return entry.source;
    case PropertiesRole:
        return entry.route.parameters;
    case LocationRole:
        return entry.route.location;
    case ScreenRole:
        return entry.route.screen;
    case EntryIdRole:
        return entry.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> Router::roleNames() const
{
    return {{SourceRole, "source"},
            {PropertiesRole, "properties"},
            {LocationRole, "location"},
            {ScreenRole, "screen"},
            {EntryIdRole, "entryId"}};
}

QString Router::currentLocation() const
{
    return m_entries.isEmpty() ? QString() : m_entries.last().route.location;
}

QString Router::currentScreen() const
{
    return m_entries.isEmpty() ? QString() : m_entries.last().route.screen;
}

QStringList Router::locations() const
{
    QStringList result;
    for (const Entry &entry : m_entries)
        result.append(entry.route.location);
    return result;
}

std::optional<Router::Entry> Router::_resolve(const QString &location, const QVariant &extra, QString *error) const
{
    try {
        ResolvedRoute route = m_table.resolve(location, extra);
        // Without a locator every screen counts as absent from the build, so every navigation
        // fails.
        const QUrl source = m_locator ? m_locator(route.screen) : QUrl();
        if (source.isEmpty()) {
            *error = QStringLiteral("No screen %1 for \"%2\" in this build").arg(route.screen, location);
            return std::nullopt;
        }
        // Id 0 is a placeholder: go and _push assign the real id from m_nextId, which starts at 1.
        // That is why 0 can mean "none" in m_backWaitingFor.
        return Entry{0, std::move(route), source, nullptr, {}};
    } catch (const VantorError &e) {
        *error = e.message();
        return std::nullopt;
    }
}

void Router::_fail(const QString &message)
{
    qCWarning(lcApp).noquote() << "Navigation failed:" << message;
    Q_EMIT navigationFailed(message);
}

void Router::_complete(Entry &entry, const QVariant &result)
{
    // Clearing the pointer first means each completer finishes at most once, even if go's loop and
    // the destructor both reach the same entry.
    if (auto closed = std::exchange(entry.closed, nullptr))
        closed->complete(result);
}

bool Router::canNavigate(const QString &location) const
{
    QString error;
    // Resolves with no extra value and only checks the result; the error is not logged and
    // navigationFailed is not emitted.
    return _resolve(location, {}, &error).has_value();
}

QUrl Router::sourceOf(const QString &location) const
{
    QString error;
    const auto entry = _resolve(location, {}, &error);
    return entry ? entry->source : QUrl();
}

bool Router::go(const QString &location, const QVariant &extra)
{
    QString error;
    auto entry = _resolve(location, extra, &error);
    if (!entry) {
        _fail(error);
        return false;
    }
    qCDebug(lcApp).noquote() << "go" << location;
    entry->id = m_nextId++;
    // The old list is taken out before the reset, so the model reset sees only the new entry. That
    // entry has no completer because it is the bottom of the stack.
    QList<Entry> old = std::exchange(m_entries, {});
    beginResetModel();
    m_entries.append(std::move(*entry));
    endResetModel();
    Q_EMIT stackChanged();
    // The old screens are gone now; their pushers learn it last.
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        _complete(*it, {});
    return true;
}

std::shared_ptr<Completer<QVariant>> Router::_push(const QString &location, const QVariant &extra, QString *error)
{
    auto entry = _resolve(location, extra, error);
    if (!entry) {
        _fail(*error);
        return nullptr;
    }
    qCDebug(lcApp).noquote() << "push" << location;
    entry->id = m_nextId++;
    // The caller gets its own reference to the completer, so it stays valid after pop has removed
    // the entry.
    entry->closed = std::make_shared<Completer<QVariant>>();
    auto closed = entry->closed;
    const int row = int(m_entries.size());
    beginInsertRows({}, row, row);
    m_entries.append(std::move(*entry));
    endInsertRows();
    Q_EMIT stackChanged();
    return closed;
}

namespace {

QCoro::Task<QVariant> popResult(std::shared_ptr<Completer<QVariant>> closed)
{
    // A null completer means _push failed and has already reported why. The QML promise then
    // resolves with undefined instead of rejecting.
    if (!closed)
        co_return QVariant();
    co_return co_await closed->wait();
}

} // namespace

QCoro::QmlTask Router::push(const QString &location, const QVariant &extra)
{
    QString error;
    // The error text is not used here, because _fail has already emitted it.
    return toQmlTask(this, popResult(_push(location, extra, &error)), QVariant(), QStringLiteral("push"));
}

QCoro::Task<QVariant> Router::pushAndWait(QString location, QVariant extra)
{
    QString error;
    auto closed = _push(location, extra, &error);
    // C++ callers get the failure as an exception, in addition to the navigationFailed signal.
    if (!closed)
        throw ArgumentError(error);
    co_return co_await closed->wait();
}

bool Router::pop(const QVariant &result)
{
    // The bottom screen is never popped, which keeps depth at least 1 once go has run.
    if (m_entries.size() <= 1)
        return false;
    qCDebug(lcApp).noquote() << "pop" << m_entries.last().route.location;
    const int row = int(m_entries.size()) - 1;
    beginRemoveRows({}, row, row);
    Entry entry = m_entries.takeLast();
    endRemoveRows();
    Q_EMIT stackChanged();
    // The completer finishes after the row is removed and stackChanged is emitted, so the pusher's
    // continuation sees the stack without this screen.
    _complete(entry, result);
    return true;
}

void Router::holdBackWhileWriting(DeviceWriteQueue *writes)
{
    // Drops every connection from the previous queue to this router before a new queue is
    // attached.
    if (m_writes)
        disconnect(m_writes, nullptr, this, nullptr);
    m_writes = writes;
    if (!writes)
        return;
    connect(writes, &DeviceWriteQueue::busyChanged, this, [this] {
        // Acts only when a back request is waiting and the queue has just become idle.
        if (!m_backWaitingFor || (m_writes && m_writes->isBusy()))
            return;
        // The wait is cleared before popping, so a repeated busyChanged cannot pop twice. If a
        // different screen is on top by now, the request is dropped.
        const int waitedFor = std::exchange(m_backWaitingFor, 0);
        if (!m_entries.isEmpty() && m_entries.last().id == waitedFor)
            maybePop();
    });
}

void Router::maybePop()
{
    if (m_entries.isEmpty())
        return;
    if (m_writes && m_writes->isBusy()) {
        // Remembers the top entry's id. A later request made while the queue is still busy
        // overwrites the id.
        m_backWaitingFor = m_entries.last().id;
        return;
    }
    if (QObject *guard = m_entries.last().guard) {
        // The guard decides and pops itself. If the guard has no requestBack, invokeMethod fails
        // and nothing is popped. A destroyed guard reads as null through QPointer, so a plain pop
        // happens instead.
        QMetaObject::invokeMethod(guard, "requestBack");
        return;
    }
    pop();
}

void Router::setPopGuard(QObject *guard)
{
    // On an empty stack the guard is ignored.
    if (!m_entries.isEmpty())
        m_entries.last().guard = guard;
}

} // namespace vantor
