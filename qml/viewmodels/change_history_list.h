#pragma once

#include <functional>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app_state.h"

namespace vantor {

// The linked device's change history as the history screens show it: the
// entries newest first, each in one line of plain language ("Tue 17 Dec,
// 14:02 – Configure Gesture: Duration Between Gestures 250 ms → 300 ms"),
// and one entry opened with all its fields, by screen. Undoing an entry and
// going back to it are shown and written by SettingsTransfer.
class ChangeHistoryList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool forConnect READ forConnect WRITE setForConnect NOTIFY appStateChanged)
    // [{ id, text, when, summary }], newest first.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY entriesChanged)
    // A damaged part of the history that was set aside, in words; empty when none.
    Q_PROPERTY(QString problem READ problem NOTIFY entriesChanged)
    // The entry opened last: its heading ("Tue 17 Dec, 14:02 – Configure
    // Gesture") and its fields, [{ title, lines }] one per screen.
    Q_PROPERTY(bool hasEntry READ hasEntry NOTIFY entryChanged)
    Q_PROPERTY(QString entryTitle READ entryTitle NOTIFY entryChanged)
    Q_PROPERTY(QVariantList entrySections READ entrySections NOTIFY entryChanged)
public:
    using Clock = std::function<QDateTime()>;
    explicit ChangeHistoryList(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    bool forConnect() const { return m_forConnect; }
    void setForConnect(bool forConnect);
    // Tests: the time that decides whether a date needs its year.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // The clock lists made from now on start with: the demo's own day, so its
    // pictures stay the same whatever the day they are taken.
    static void setDefaultClock(Clock clock);

    QVariantList entries() const { return m_entries; }
    bool isLoaded() const { return m_loaded; }
    QString problem() const { return m_problem; }
    qint64 entryId() const { return m_entryId; }
    bool hasEntry() const { return m_entryId > 0; }
    QString entryTitle() const { return m_entryTitle; }
    QVariantList entrySections() const { return m_entrySections; }

    // Reads the history again.
    Q_INVOKABLE void load();
    // Opens an entry; false when the history has none of that id.
    Q_INVOKABLE bool openEntry(qint64 id);

    // The words of an entry's source in the user's language ("Undo Change 4").
    static QString sourceText(const QString &source);
    // An entry's time: "Tue 17 Dec, 14:02" in local time, with the year
    // when it is not the year of `now`.
    static QString whenText(const QDateTime &time, const QDateTime &now);
    // What an entry changed in a few words: its one field
    // ("Duration Between Gestures 250 ms → 300 ms"), or how many.
    static QString summaryText(const HistoryEntry &entry);

Q_SIGNALS:
    void appStateChanged();
    void entriesChanged();
    void entryChanged();

private:
    QPointer<AppState> m_appState;
    bool m_forConnect = false;
    Clock m_clock;
    QList<HistoryEntry> m_read;
    QVariantList m_entries;
    bool m_loaded = false;
    QString m_problem;
    qint64 m_entryId = 0;
    QString m_entryTitle;
    QVariantList m_entrySections;
};

} // namespace vantor
