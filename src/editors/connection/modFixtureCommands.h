#pragma once

// Rebuilds the current netlist's fixture table (CFixtureTable::AutoGen) once the user agreed
// that its rows will be lost; the wizard runs it without the question. MAIN's window comes up
// to show the new rows. The fixture window's AutoGen button and F8 run it, as the main window's
// command does.
void GenerateFixture();
