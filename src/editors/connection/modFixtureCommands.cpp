/*
 * Regenerates the fixture table of the document's current netlist and shows its window, with the
 * busy cursor during generation and the report of the run afterwards.
 */
#include "editors/connection/modFixtureCommands.h"

#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "platform/BusyCursor.h"
#include "platform/MessageReport.h"
#include "platform/Prompter.h"

void GenerateFixture(Document& document) {
    // The question is skipped in wizard mode; outside it, anything but OK leaves the table
    // untouched.
    if (!ITableWindowHost::Current().InWizardMode() &&
        MsgBox(QStringLiteral("***WARNING*** - The contents of the Fixture Table Will Be Lost!\n"
                              "Auto Generate the Fixture Table?"),
               MsgButtons::OKCancel) != MsgResult::OK) {
        return;
    }
    CNetList* current = document.CurrentNetlist().get();
    CFixtureTable* fixture = current ? current->FixtureTable.get() : nullptr;
    // Without a current netlist or fixture table the command ends silently.
    if (!fixture) return;
    bool generated = false;
    MessageReport report;
    {
        // The hourglass while the generation runs, whichever way it ends.
        const BusyCursor busy;
        generated = fixture->AutoGen(report);
    }
    // Why it stopped, or its warnings, in the order it met them.
    report.Show();
    // The window is shown only when generation succeeded and the table has a form.
    if (generated && TableFormOf(fixture)) TableFormOf(fixture)->Show();
}
