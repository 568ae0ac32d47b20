#include "document/IDocumentShell.h"

#include "document/HeadlessDocumentShell.h"

namespace {
IDocumentShell* g_shell = nullptr;
}  // namespace

IDocumentShell& IDocumentShell::Current() {
    return g_shell ? *g_shell : HeadlessDocumentShell::Instance();
}

void IDocumentShell::Install(IDocumentShell* shell) { g_shell = shell; }
