#include "platform/widgets/MdiHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
constexpr const char* kTableFormProperty = "vornTableForm";
}  // namespace

QMdiArea* MdiHost::Area() {
    const MdiHost* host = Installed();
    return host ? host->MdiArea() : nullptr;
}

ITableForm* MdiHost::TableFormOf(const QMdiSubWindow* window) {
    if (!window) return nullptr;
    return reinterpret_cast<ITableForm*>(window->property(kTableFormProperty).value<quintptr>());
}

void MdiHost::SetTableForm(QMdiSubWindow* window, ITableForm* form) {
    if (window) window->setProperty(kTableFormProperty, QVariant::fromValue(quintptr(form)));
}
