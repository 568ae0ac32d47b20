#include "platform/widgets/MdiHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QPointer<QMdiArea> g_area;
constexpr const char* kTableFormProperty = "vornTableForm";
}  // namespace

QMdiArea* MdiHost::Area() { return g_area.data(); }

void MdiHost::SetArea(QMdiArea* area) { g_area = area; }

ITableForm* MdiHost::TableFormOf(const QMdiSubWindow* window) {
    if (!window) return nullptr;
    return reinterpret_cast<ITableForm*>(window->property(kTableFormProperty).value<quintptr>());
}

void MdiHost::SetTableForm(QMdiSubWindow* window, ITableForm* form) {
    if (window) window->setProperty(kTableFormProperty, QVariant::fromValue(quintptr(form)));
}
