/*
 * Labels each path by passing it to profileChangeLabel with empty values, keeping first-seen order
 * and dropping repeated labels.
 */
#include "profile_field_labels.h"

#include "profile_change_texts.h"

namespace vantor {

QStringList profileFieldLabels(const QStringList &paths)
{
    QStringList labels;
    for (const QString &path : paths) {
        const QString label = profileChangeLabel(ProfileFieldChange{path, {}, {}});
        if (!labels.contains(label))
            labels.append(label);
    }
    return labels;
}

} // namespace vantor
