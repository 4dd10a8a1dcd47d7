/*
 * Turns the change history that AppState reads into the lines and the opened-entry sections the
 * history screens bind to. load() reads the history once, keeps it in m_read and builds one map
 * per entry, newest first. openEntry() looks an id up in that kept copy, loading first only if
 * nothing has been loaded, and groups the entry's fields by screen title. Sources are matched
 * against a table of English templates and translated, and dates are worded against a clock each
 * list copies from a shared default.
 */
#include "change_history_list.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include "history_undo.h"
#include "profile_change_texts.h"

namespace vantor {

namespace {

// The sources the app and vantorctl record, in English; "%1" takes a
// change's id, a profile's file name or an output's name.
const char *const knownSources[] = {
        QT_TRANSLATE_NOOP("HistorySources", "Configure Gesture"),
        QT_TRANSLATE_NOOP("HistorySources", "Configure Actions"),
        QT_TRANSLATE_NOOP("HistorySources", "Configure Jack"),
        QT_TRANSLATE_NOOP("HistorySources", "Configure Tracer"),
        QT_TRANSLATE_NOOP("HistorySources", "Hub Settings"),
        QT_TRANSLATE_NOOP("HistorySources", "Save Settings"),
        QT_TRANSLATE_NOOP("HistorySources", "Reset Device Settings"),
        QT_TRANSLATE_NOOP("HistorySources", "Restore a Backup"),
        QT_TRANSLATE_NOOP("HistorySources", "Reset Gesture Settings"),
        QT_TRANSLATE_NOOP("HistorySources", "Reset Jack Settings"),
        QT_TRANSLATE_NOOP("HistorySources", "Revert Tried Settings"),
        QT_TRANSLATE_NOOP("HistorySources", "Keep Tried Settings"),
        QT_TRANSLATE_NOOP("HistorySources", "Undo Change %1"),
        QT_TRANSLATE_NOOP("HistorySources", "Go Back to Change %1"),
        QT_TRANSLATE_NOOP("HistorySources", "Apply Profile %1"),
        QT_TRANSLATE_NOOP("HistorySources", "Import Profile %1"),
        QT_TRANSLATE_NOOP("HistorySources", "Reset Actions of %1"),
        QT_TRANSLATE_NOOP("HistorySources", "Reset %1"),
};

// Returns the first template that matches, in table order. A template without %1 must equal the
// source; one with %1 needs the text before %1 and at least one more character, which becomes the
// argument. Exact entries and "Reset Actions of %1" come before "Reset %1", so they win. Example:
// "Undo Change 4" against "Undo Change %1" gives slot 12, size 13 > 12 and the same prefix, so the
// translation gets "4". An unmatched source comes back untouched.
QString translatedSource(const QString &source)
{
    for (const char *english : knownSources) {
        const QString pattern = QString::fromLatin1(english);
        const qsizetype slot = pattern.indexOf(QLatin1String("%1"));
        if (slot < 0) {
            if (source == pattern)
                return QCoreApplication::translate("HistorySources", english);
            continue;
        }
        if (source.size() > pattern.size() - 2 && source.startsWith(pattern.left(slot)))
            return QCoreApplication::translate("HistorySources", english).arg(source.mid(slot));
    }
    return source;
}

// Only chooses the wording of a many-field summary, by the English source; "Restore a Backup" does
// not count.
bool isReset(const QString &source)
{
    return source.startsWith(QLatin1String("Reset "));
}

} // namespace

namespace {
// One clock shared by every list; the constructor copies it, so setDefaultClock reaches only lists
// made afterwards.
ChangeHistoryList::Clock &defaultClock()
{
    static ChangeHistoryList::Clock clock = &QDateTime::currentDateTime;
    return clock;
}
} // namespace

ChangeHistoryList::ChangeHistoryList(QObject *parent) : QObject(parent), m_clock(defaultClock()) {}

void ChangeHistoryList::setDefaultClock(Clock clock)
{
    defaultClock() = std::move(clock);
}

void ChangeHistoryList::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
}

void ChangeHistoryList::setForConnect(bool forConnect)
{
    if (m_forConnect == forConnect)
        return;
    m_forConnect = forConnect;
    // forConnect has no signal of its own; its property notifies through appStateChanged.
    Q_EMIT appStateChanged();
}

QString ChangeHistoryList::sourceText(const QString &source)
{
    // vantorctl's entries say so after the operation.
    static const QString fromCommandLine = QStringLiteral(" (vantorctl)");
    // Only the part before " (vantorctl)" is matched against the templates; the suffix is put back
    // unchanged.
    if (source.endsWith(fromCommandLine))
        return translatedSource(source.chopped(fromCommandLine.size())) + fromCommandLine;
    return translatedSource(source);
}

QString ChangeHistoryList::whenText(const QDateTime &time, const QDateTime &now)
{
    const QDateTime local = time.toLocalTime();
    const QLocale locale;
    // TRANSLATORS: QDate formats of a change's day, without and with its year.
    const QString format = local.date().year() == now.toLocalTime().date().year() ? tr("ddd d MMM") : tr("ddd d MMM yyyy");
    return tr("%1, %2").arg(locale.toString(local.date(), format), locale.toString(local.time(), QStringLiteral("HH:mm")));
}

QString ChangeHistoryList::summaryText(const HistoryEntry &entry)
{
    // One field is spelt out; any other count, zero included, goes through %n plurals, with the
    // wording picked by isReset.
    const int count = int(entry.fields.size());
    if (count == 1)
        return tr("%1 %2").arg(profileChangeLabel(entry.fields.first()), profileChangeValues(entry.fields.first()));
    if (isReset(entry.source))
        return tr("%n settings back to their defaults", nullptr, count);
    return tr("%n settings changed", nullptr, count);
}

void ChangeHistoryList::load()
{
    HistoryRead read;
    if (m_appState)
        read = m_appState->readChangeHistory(m_forConnect);
    m_read = read.entries;
    m_problem = read.problem;
    m_entries.clear();
    // Taken once so that every line of one load is worded against the same year.
    const QDateTime now = m_clock();
    // Walking m_read backwards gives the newest-first order the entries property promises.
    for (auto it = m_read.crbegin(); it != m_read.crend(); ++it) {
        const QString when = whenText(it->time, now);
        const QString summary = tr("%1: %2").arg(sourceText(it->source), summaryText(*it));
        m_entries.append(QVariantMap{{QStringLiteral("id"), it->id},
                                     {QStringLiteral("when"), when},
                                     {QStringLiteral("summary"), summary},
                                     {QStringLiteral("text"), tr("%1 – %2").arg(when, summary)}});
    }
    // Set even without an AppState; openEntry then works on what was read here until load() runs
    // again.
    m_loaded = true;
    Q_EMIT entriesChanged();
}

bool ChangeHistoryList::openEntry(qint64 id)
{
    if (!m_loaded)
        load();
    const std::optional<HistoryEntry> entry = findEntry(m_read, id);
    // An unknown id leaves m_entryId at 0, so hasEntry turns false and the previous entry's title
    // and sections are cleared as well.
    m_entryId = entry ? id : 0;
    m_entryTitle.clear();
    m_entrySections.clear();
    if (entry) {
        m_entryTitle = tr("%1 – %2").arg(whenText(entry->time, m_clock()), sourceText(entry->source));
        // By the screen each field is set on ("Configure Gesture").
        const VantorConnectModel *connect = m_forConnect && m_appState ? m_appState->connectModel() : nullptr;
        QList<std::pair<QString, QStringList>> sections;
        for (const ProfileFieldChange &field : entry->fields) {
            const QString title = profileGroupTitle(field.path, connect);
            // Sections keep the order in which their titles first appear; fields with the same
            // title gather in one section even when they are not next to each other.
            auto section = std::find_if(sections.begin(), sections.end(), [&](const auto &s) { return s.first == title; });
            if (section == sections.end()) {
                sections.append({title, {}});
                section = sections.end() - 1;
            }
            section->second.append(profileChangeLine(field));
        }
        for (const auto &[title, lines] : sections)
            m_entrySections.append(QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("lines"), lines}});
    }
    Q_EMIT entryChanged();
    return entry.has_value();
}

} // namespace vantor
