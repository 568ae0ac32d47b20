#include "editors/connection/modFixtureCommands.h"

#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "platform/BusyCursor.h"
#include "platform/Prompter.h"

void GenerateFixture() {
    if (!ITableWindowHost::Current().InWizardMode() &&
        MsgBox(QStringLiteral("***WARNING*** - The contents of the Fixture Table Will Be Lost!\n"
                              "Auto Generate the Fixture Table?"),
               MsgButtons::OKCancel) != MsgResult::OK) {
        return;
    }
    // The generation shows its own refusals.
    CNetList* current = State().CurrentNetlist().get();
    CFixtureTable* fixture = current ? current->FixtureTable.get() : nullptr;
    if (!fixture) return;
    bool generated = false;
    {
        // The hourglass while the generation runs, whichever way it ends.
        const BusyCursor busy;
        generated = fixture->AutoGen();
    }
    if (generated && TableFormOf(fixture)) TableFormOf(fixture)->Show();
}
