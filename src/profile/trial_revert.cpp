/*
 * Works out which profile fields to put back when a trial ends. Profile paths like
 * "outputs[1].actions" become JSON pointers for lookups. triedFields diffs two profiles and widens
 * a path to its whole list when an element exists on one side only. planTrialRevert starts from
 * the device's current profile, restores each changed field's earlier value, and leaves alone any
 * field that no longer holds what the trial wrote.
 */
#include "trial_revert.h"

#include "profile_apply.h"

namespace vantor {

namespace {

// "outputs[1].actions" -> "/outputs/1/actions"
Json::json_pointer pointerOf(const QString &path)
{
    std::string pointer;
    std::string token;
    const auto flush = [&] {
        std::string escaped;
        for (const char c : token)
            escaped += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        pointer += '/' + escaped;
        token.clear();
    };
    for (const char c : path.toStdString()) {
        // A dot or opening bracket ends a name, and a closing bracket ends an index. "a.b[2]"
        // therefore gives the tokens a, b and 2.
        if (c == '.' || c == '[') {
            if (!token.empty())
                flush();
        } else if (c == ']') {
            flush();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        flush();
    return Json::json_pointer(pointer);
}

// The list holding an element path, or the path itself.
QString enclosingList(const QString &path)
{
    const qsizetype bracket = path.lastIndexOf(QLatin1Char('['));
    // "outputs[1].actions[2]" gives "outputs[1].actions" and "outputs[1]" gives "outputs". A path
    // starting with "[" is returned whole.
    return bracket > 0 ? path.left(bracket) : path;
}

} // namespace

const Json *profileValueAt(const Json &profile, const QString &path)
{
    try {
        const Json::json_pointer pointer = pointerOf(path);
        // contains is tested first so at() does not throw for a missing path. Any library
        // exception, such as from a malformed pointer, also gives null.
        return profile.contains(pointer) ? &profile.at(pointer) : nullptr;
    } catch (const Json::exception &) {
        return nullptr;
    }
}

QStringList triedFields(const Json &before, const Json &after)
{
    QStringList fields;
    for (const ProfileFieldChange &change : profileFieldChanges(before, after)) {
        QString path = change.path;
        // If a list grew from 2 to 3 elements, "outputs[2]" is missing before, so the path widens
        // to "outputs" and the whole list is restored. The loop repeats outward for nested lists.
        while (path.contains(QLatin1Char('[')) && (!profileValueAt(before, path) || !profileValueAt(after, path)))
            path = enclosingList(path);
        if (!fields.contains(path))
            fields << path;
    }
    return fields;
}

TrialRevertPlan planTrialRevert(const TrialRecord &record, const Json &now)
{
    TrialRevertPlan plan;
    plan.target = now;
    // An empty changedFields means the write was never confirmed, so the fields are found by
    // diffing before against the device's current profile.
    const bool triedKnown = !record.changedFields.isEmpty();
    const QStringList fields = triedKnown ? record.changedFields : triedFields(record.before, now);
    for (const QString &field : fields) {
        const Json *before = profileValueAt(record.before, field);
        const Json *current = profileValueAt(now, field);
        // A field absent on either side cannot be restored by path and is skipped.
        if (!before || !current)
            continue;
        if (*before == *current)
            continue; // back already
        const auto tried = record.tried.is_object() ? record.tried.find(field.toStdString()) : record.tried.end();
        // A recorded tried value that no longer matches means something else changed the field
        // since the trial, so it is kept. Fields without a recorded tried value are put back.
        if (triedKnown && tried != record.tried.end() && !(*tried == *current)) {
            plan.leftAlone << field;
            continue;
        }
        // Assigning through the pointer replaces that field in the copy of the current profile,
        // leaving every other field as the device holds it.
        plan.target[pointerOf(field)] = *before;
        plan.putBack << field;
    }
    return plan;
}

} // namespace vantor
