#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

namespace vantor {

// The Connect's output vocabulary: action names and their device ids (OI).
// Bluetooth outputs use ids 5 to 36, the system output ids 0 to 2.
class VConnectOutputActions {
public:
    struct Entry {
        int id;
        QString name;
        // Category heading of the action selection screen; absent for the
        // names only ever read from the hub and for the system actions, which
        // have an editor of their own.
        std::optional<QString> offeredUnder;
    };

    enum class CategoryKind { mouseCursor, momentary, nonMomentary };
    struct Category {
        QString name;
        CategoryKind kind;
        QStringList actionNames;
    };

    static inline const QString mouseCursorName = QStringLiteral("Mouse Cursor");
    static constexpr int mouseCursorId = 5;
    static constexpr int firstSwitchId = 19;
    static constexpr int lastSwitchId = 36;

    static const QList<Entry> &bluetoothActions();
    static const QList<Entry> &systemActions();
    static std::optional<QString> bluetoothName(qint64 id);
    static std::optional<QString> systemName(qint64 id);
    // The writer's map over all 35 names, Bluetooth and system together.
    static std::optional<int> idForName(const QString &name);
    // Keyboard code slot (0 to 5, stored as A1 to A6) of a switch output id 19 to 36.
    static std::optional<int> switchSlot(qint64 id);

    // The action selection screen's categories and the system actions, in order.
    static const QList<Category> &selectionCategories();
    static QStringList systemActionNames();
};

} // namespace vantor
