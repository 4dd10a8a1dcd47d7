#pragma once

#include <optional>

#include <QStringList>

#include "change_history.h"
#include "json.h"

namespace vantor {

// A profile field's path ("tracers[1].mode") as a JSON pointer
// ("/tracers/1/mode"); nothing for a path that is not one.
std::optional<Json::json_pointer> profilePointer(const QString &path);

// Taking back one entry: the profile to write (the device's profile with the
// entry's before-values), the fields it takes back, and the fields a later
// change touched (the device no longer holds the entry's after-value), which
// stay as they are.
struct HistoryUndo {
    Json profile;
    QStringList undone;
    QStringList changedSince;
};
HistoryUndo undoEntry(const Json &current, const HistoryEntry &entry);

// The profile the device held just after the entry `id`: the device's
// profile with the before-values of every later entry, newest first. Nothing
// when the history has no such entry.
std::optional<Json> profileAfterEntry(const Json &current, const QList<HistoryEntry> &entries, qint64 id);

// The entry of that id, if the history has it.
std::optional<HistoryEntry> findEntry(const QList<HistoryEntry> &entries, qint64 id);

} // namespace vantor
