#pragma once

class Document;

// Rebuilds the fixture table of `document`'s current netlist (CFixtureTable::AutoGen) once the
// user agreed that its rows will be lost; the wizard runs it without the question. MAIN's window
// comes up to show the new rows. The fixture window's AutoGen button and F8 run it, as the main
// window's command does.
void GenerateFixture(Document& document);
