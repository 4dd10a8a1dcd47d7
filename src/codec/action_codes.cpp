#include "action_codes.h"

namespace vantor {

const QStringList &mouseActionNames()
{
    static const QStringList names = {
        QStringLiteral("Left Click"),   QStringLiteral("Left Hold"),   QStringLiteral("Left Double Click"),
        QStringLiteral("Middle Click"), QStringLiteral("Middle Hold"), QStringLiteral("Middle Double Click"),
        QStringLiteral("Right Click"),  QStringLiteral("Right Hold"),  QStringLiteral("Right Double Click"),
    };
    return names;
}

} // namespace vantor
