#pragma once

#include <QString>
#include <QStringList>

// "a, b and c"; past `named` items the first `named` and how many more ("a, b and 5 more").
QString ListedWithMore(const QStringList& items, int named);
