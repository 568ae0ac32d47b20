#pragma once

class CTable;
class HeadlessTableForm;

// The windows' part of a model test, given by the test main: in the windows' tests the headless
// table windows and dialogs (Use, Clear) and a table's headless window (FormOf); in the core's,
// whose main links no window code, Use and Clear do nothing and FormOf is not there.
namespace ModelTestWindows {
void Use();
void Clear();
HeadlessTableForm* FormOf(CTable* table);
}  // namespace ModelTestWindows
