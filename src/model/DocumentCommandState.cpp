/*
 * Looks up named entries of the toolbar and menu lists. The first entry with a matching name wins,
 * and a name that is absent answers nullopt just as an entry left unchanged does.
 */
#include "model/DocumentCommandState.h"

static std::optional<bool> Find(const QList<QPair<QString, std::optional<bool>>>& list,
                                const QString& name) {
    for (const auto& entry : list) {
        if (entry.first == name) return entry.second;
    }
    return std::nullopt;
}

std::optional<bool> DocumentCommandState::Toolbar(const QString& key) const {
    return Find(toolbarButtons, key);
}

std::optional<bool> DocumentCommandState::Menu(const QString& name) const {
    return Find(menus, name);
}
