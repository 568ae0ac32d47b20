/*
 * Makes the session's headless shell answer for the document shell while no other one is
 * installed.
 */
#include "document/IDocumentShell.h"

#include "document/HeadlessDocumentShell.h"

template <>
IDocumentShell& CurrentService<IDocumentShell>::StandIn() {
    return HeadlessDocumentShell::Instance();
}
