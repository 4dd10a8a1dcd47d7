#pragma once

#include <optional>

#include <QHash>
#include <QString>
#include <QStringList>

namespace vantor {

// The keys a Connect switch can send. Only the exact names of the shared key
// table count; there is no "Key 0x" form here.
class VConnectKeyboardAction {
public:
    static std::optional<QString> nameForCode(qint64 code);
    static std::optional<int> codeForName(const QString &name);
    // Every key name, in code order.
    static QStringList keyNames();

    // Name to code, built once by reversing the code-to-name table.
    static const QHash<QString, int> &_displayToHid();
};

} // namespace vantor
