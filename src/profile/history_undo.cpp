/*
 * Works out how to take back history entries on a profile held as JSON. Field paths such as
 * "tracers[1].mode" become JSON pointers through profilePointer, and leafAt and setLeaf read,
 * write or remove single leaves, with a discarded Json standing for an absent leaf in both
 * directions. undoEntry restores before-values only where the profile still holds the entry's
 * after-value. profileAfterEntry rolls back the entries newer than a given id.
 */
#include "history_undo.h"

#include <QRegularExpression>

namespace vantor {

namespace {

// Sets a leaf of a profile; an absent value removes it.
void setLeaf(Json &profile, const QString &path, const Json &value)
{
    // A path that is not a valid field path leaves the profile untouched.
    const std::optional<Json::json_pointer> pointer = profilePointer(path);
    if (!pointer)
        return;
    if (!value.is_discarded()) {
        profile[*pointer] = value;
        return;
    }
    if (!profile.contains(*pointer))
        return;
    // Removal goes through the parent, because the leaf's member name or array index is the
    // pointer's last token.
    Json &parent = profile[pointer->parent_pointer()];
    const std::string last = pointer->back();
    if (parent.is_object())
        parent.erase(last);
    else if (parent.is_array())
        parent.erase(std::stoul(last));
}

Json leafAt(const Json &profile, const QString &path)
{
    const std::optional<Json::json_pointer> pointer = profilePointer(path);
    if (!pointer || !profile.contains(*pointer))
        return Json(Json::value_t::discarded);
    return profile[*pointer];
}

} // namespace

std::optional<Json::json_pointer> profilePointer(const QString &path)
{
    // A dot-separated token is a name with no dots or brackets, followed by any number of "[n]"
    // indexes. For example, "tracers[1].mode" splits into "tracers[1]" and "mode", which gives
    // /tracers/1/mode.
    static const QRegularExpression part(QStringLiteral(R"(^([^.\[\]]+)((?:\[\d+\])*)$)"));
    static const QRegularExpression index(QStringLiteral(R"(\[(\d+)\])"));
    Json::json_pointer pointer;
    for (const QString &token : path.split(QLatin1Char('.'))) {
        const QRegularExpressionMatch match = part.match(token);
        // One bad token rejects the whole path, including the empty token produced by "a..b" or a
        // trailing dot.
        if (!match.hasMatch())
            return std::nullopt;
        pointer /= match.captured(1).toStdString();
        for (auto it = index.globalMatch(match.captured(2)); it.hasNext();)
            pointer /= std::size_t(it.next().captured(1).toULongLong());
    }
    return pointer;
}

HistoryUndo undoEntry(const Json &current, const HistoryEntry &entry)
{
    HistoryUndo undo{current, {}, {}};
    for (const ProfileFieldChange &field : entry.fields) {
        // A leaf that is absent both now and after the entry counts as unchanged, so the second
        // test accepts that case explicitly.
        if (leafAt(current, field.path) == field.after || (leafAt(current, field.path).is_discarded() && field.after.is_discarded())) {
            setLeaf(undo.profile, field.path, field.before);
            undo.undone << field.path;
        } else {
            undo.changedSince << field.path;
        }
    }
    return undo;
}

std::optional<Json> profileAfterEntry(const Json &current, const QList<HistoryEntry> &entries, qint64 id)
{
    if (!findEntry(entries, id))
        return std::nullopt;
    Json profile = current;
    // Walks from the end and stops at the first entry whose id is not above id, so the list is
    // taken to be in rising id order.
    for (qsizetype i = entries.size() - 1; i >= 0 && entries[i].id > id; --i) {
        for (const ProfileFieldChange &field : entries[i].fields)
            setLeaf(profile, field.path, field.before);
    }
    return profile;
}

std::optional<HistoryEntry> findEntry(const QList<HistoryEntry> &entries, qint64 id)
{
    for (const HistoryEntry &entry : entries) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

} // namespace vantor
