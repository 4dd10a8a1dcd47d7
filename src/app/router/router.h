#pragma once

#include <functional>
#include <memory>

#include <QAbstractListModel>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include "completer.h"
#include "device_write_queue.h"
#include "qml_task.h"
#include "route_table.h"

namespace vantor {

// The screen stack. The shell shows the rows of this model, one page per row,
// the last row on top; navigation happens only here: go replaces the stack,
// push adds a screen and completes when that screen closes, pop closes the top.
// A location whose route is unknown, whose parameters do not fit, or whose
// screen is not part of this build changes nothing and is reported through
// navigationFailed.
class Router : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY stackChanged)
    Q_PROPERTY(QString currentScreen READ currentScreen NOTIFY stackChanged)
public:
    // The source of a screen's QML file; an empty URL when the build has none.
    using ScreenLocator = std::function<QUrl(const QString &screen)>;

    enum Role { SourceRole = Qt::UserRole + 1, PropertiesRole, LocationRole, ScreenRole, EntryIdRole };

    Router(RouteTable table, ScreenLocator locator, QObject *parent = nullptr);
    ~Router() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int depth() const { return int(m_entries.size()); }
    bool canPop() const { return m_entries.size() > 1; }
    QString currentLocation() const;
    QString currentScreen() const;
    QStringList locations() const;
    const ResolvedRoute &route(int index) const { return m_entries.at(index).route; }
    const RouteTable &table() const { return m_table; }

    // Replaces the whole stack with the location's screen. Screens that were
    // pushed complete their push with no result.
    Q_INVOKABLE bool go(const QString &location, const QVariant &extra = QVariant());
    // Adds the location's screen on top. For QML: push(path).then(result => ...)
    // runs when that screen closes, with the value it passed to pop(), or
    // undefined (closed by go(), or a location that cannot be shown, which
    // navigationFailed reports at once).
    Q_INVOKABLE QCoro::QmlTask push(const QString &location, const QVariant &extra = QVariant());
    // The same for C++: completes with the pop result; fails at once with the
    // reason when the location cannot be shown.
    QCoro::Task<QVariant> pushAndWait(QString location, QVariant extra = QVariant());
    // Closes the top screen, which completes its push with `result`; false
    // when it is the only one.
    Q_INVOKABLE bool pop(const QVariant &result = QVariant());
    // A back request that the top screen may intercept: when it registered a
    // guard, the guard's requestBack() decides (and pops itself); else pops.
    Q_INVOKABLE void maybePop();
    // While a write to a device runs, a back request waits for it to end and
    // is then made, if the same screen is still on top: a screen is not left
    // half-way through its save (a failed one asks again about its changes).
    void holdBackWhileWriting(DeviceWriteQueue *writes);
    // Whether a back request waits for a write to end.
    bool isBackWaiting() const { return m_backWaitingFor != 0; }
    // Registers the guard of the top screen (called while the screen is built).
    Q_INVOKABLE void setPopGuard(QObject *guard);
    // Whether a location resolves to a screen of this build.
    Q_INVOKABLE bool canNavigate(const QString &location) const;
    // The source of the location's screen; empty when it cannot be shown.
    QUrl sourceOf(const QString &location) const;

    // The screens of this build: qrc:/Vantor/<Screen>.qml when present.
    static QUrl qrcScreenLocator(const QString &screen);

Q_SIGNALS:
    void stackChanged();
    void navigationFailed(const QString &message);

private:
    struct Entry {
        int id;
        ResolvedRoute route;
        QUrl source;
        // Completed when the screen closes; null for the bottom screen of a go.
        std::shared_ptr<Completer<QVariant>> closed;
        QPointer<QObject> guard;
    };

    std::optional<Entry> _resolve(const QString &location, const QVariant &extra, QString *error) const;
    // Adds the screen; its completer, or null (and `error`) when it cannot be shown.
    std::shared_ptr<Completer<QVariant>> _push(const QString &location, const QVariant &extra, QString *error);
    void _fail(const QString &message);
    void _complete(Entry &entry, const QVariant &result);

    RouteTable m_table;
    ScreenLocator m_locator;
    QList<Entry> m_entries;
    int m_nextId = 1;
    QPointer<DeviceWriteQueue> m_writes;
    // The entry whose back request waits for a write; 0 for none.
    int m_backWaitingFor = 0;
};

} // namespace vantor
