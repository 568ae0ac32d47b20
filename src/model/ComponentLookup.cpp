#include "model/ComponentLookup.h"

#include "model/CComponent.h"
#include "model/Document.h"
#include "model/modText.h"

const CComponent* FindComponent(const QString& componentName) {
    const QString wanted = UTrim(componentName);
    for (const CComponent& component : State().ComponentLibrary()) {
        if (UTrim(component.ComponentName) == wanted) return &component;
    }
    return nullptr;
}

QString GetComponentSide(const QString& componentName, int16_t side) {
    const CComponent* component = FindComponent(componentName);
    if (!component) return QString();
    return side == 1 ? component->Side1 : component->Side2;
}
