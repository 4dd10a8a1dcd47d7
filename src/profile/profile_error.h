#pragma once

#include <QString>

#include "errors.h"

namespace vantor {

// A profile refused as a whole: the path of the field at fault (empty for the
// document itself) and the reason, shown as "path: reason".
class ProfileError : public VantorError {
public:
    ProfileError(const QString &path, const QString &reason)
        : VantorError(path.isEmpty() ? reason : path + QStringLiteral(": ") + reason), m_path(path), m_reason(reason)
    {
    }
    QString path() const { return m_path; }
    QString reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

} // namespace vantor
