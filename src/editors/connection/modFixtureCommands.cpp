#include "editors/connection/modFixtureCommands.h"

#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "platform/Prompter.h"

void GenerateFixture() {
    if (!ITableWindowHost::Current().InWizardMode() &&
        MsgBox(QStringLiteral("***WARNING*** - The contents of the Fixture Table Will Be Lost!\n"
                              "Auto Generate the Fixture Table?"),
               MsgButtons::OKCancel) != MsgResult::OK) {
        return;
    }
    // The generation shows its own refusals.
    CNetList* current = State().CurrentNetlist.get();
    CFixtureTable* fixture = current ? current->FixtureTable.get() : nullptr;
    if (fixture && fixture->AutoGen() && TableFormOf(fixture)) TableFormOf(fixture)->Show();
}
