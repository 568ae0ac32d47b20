/*
 * Joins items into a readable list and caps it at a given count.
 */
#include "model/ListedText.h"

QString ListedWithMore(const QStringList& items, int named) {
    // With items a, b, c, d and named 2 this gives "a, b and 2 more".
    if (items.size() > named) {
        return items.mid(0, named).join(QStringLiteral(", ")) +
               QStringLiteral(" and %1 more").arg(items.size() - named);
    }
    // No items give "" and one item gives itself.
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}
