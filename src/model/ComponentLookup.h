#pragma once

#include <QString>
#include <cstdint>

class CComponent;
class Document;

// The document's component library, looked up by component name.

// The first component library entry whose name matches (trimmed, any case), or nullptr.
const CComponent* FindComponent(Document& document, const QString& componentName);
// Side1 (side 1) or Side2 (any other side) of that entry; "" when there is none.
QString GetComponentSide(Document& document, const QString& componentName, int16_t side);
