/*
 * Finds a component library entry by name, comparing both names after UTrim and answering the
 * first that matches.
 */
#include "model/ComponentLookup.h"

#include "model/CComponent.h"
#include "model/Document.h"
#include "model/modText.h"

const CComponent* FindComponent(Document& document, const QString& componentName) {
    const QString wanted = UTrim(componentName);
    for (const CComponent& component : document.ComponentLibrary()) {
        if (UTrim(component.ComponentName) == wanted) return &component;
    }
    return nullptr;
}

// An unknown component gives an empty string.
QString GetComponentSide(Document& document, const QString& componentName, int16_t side) {
    const CComponent* component = FindComponent(document, componentName);
    if (!component) return QString();
    return side == 1 ? component->Side1 : component->Side2;
}
