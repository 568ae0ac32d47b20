#pragma once

class OldArchiveImport;

// The program-wide members of an old archive into MAIN's tables, and the netlists its sequence
// names. A missing member adds nothing (the test parameters say so first).

// .sqf into the Sequence table: one step per line, lines of unknown commands skipped but
// counted.
void ImportSequenceFile(OldArchiveImport& import);
// .mes into the Messages table: number, then the text.
void ImportMessageFile(OldArchiveImport& import);
// .mm1 (list 1) or .mm2 (list 2) into the label message list: 20 rows.
void ImportLabelMessageFile(OldArchiveImport& import, int list);
// .par: the first record gives the document's test values, each further one a row of the test
// parameter table; the table ends with 15 rows.
void ImportTestParameterFile(OldArchiveImport& import);
// .col into MAIN's colour table, up to the first line that is no colour.
void ImportColorFile(OldArchiveImport& import);
// Every netlist the imported sequence names, once whatever the letter case of its naming, in the
// order of its first naming: from a sibling archive beside the imported one (each unpacked at
// most once), else from a manual netlist file. Stops when the import is refused (its
// unpacked total passed the limit).
void ImportSubNetlists(OldArchiveImport& import);
