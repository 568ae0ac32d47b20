#include "platform/widgets/MdiHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/SessionServices.h"

namespace {
// The session's MDI area.
struct HostArea {
    QPointer<QMdiArea> area;
};

constexpr const char* kTableFormProperty = "vornTableForm";
}  // namespace

QMdiArea* MdiHost::Area() { return SessionServices::Current().Own<HostArea>().area.data(); }

void MdiHost::SetArea(QMdiArea* area) { SessionServices::Current().Own<HostArea>().area = area; }

ITableForm* MdiHost::TableFormOf(const QMdiSubWindow* window) {
    if (!window) return nullptr;
    return reinterpret_cast<ITableForm*>(window->property(kTableFormProperty).value<quintptr>());
}

void MdiHost::SetTableForm(QMdiSubWindow* window, ITableForm* form) {
    if (window) window->setProperty(kTableFormProperty, QVariant::fromValue(quintptr(form)));
}
