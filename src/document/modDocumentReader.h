#pragma once

#include <QString>
#include <cstdint>

class DocumentImage;

// Reads a document or template file into the data model: MAIN and every netlist of the
// directory, every stored table, the document parameters (only document parameters; a file
// cannot change folder or serial settings), the customer lists, the compile state, and the
// embedded analyzer program, written back out to <doc>.bin. 6 when the whole file was read,
// 7 when it was not, after the message "Error reading file at " + the step text (or the
// block's own message) under "Abort File Read".
//
// The file is taken apart whole before anything is built, so a short or corrupt file changes
// nothing; any failure afterwards tears down what the read built (DestroyAllNetlists) and cuts
// the tabs back, so that no partial document stays behind.
int16_t ReadDocument(const QString& path);

// The steps of ReadDocument after the file has been taken apart: builds the document from the
// image. `step` receives the step text of a failure. False on failure; the caller cleans up.
bool ApplyDocumentImage(const DocumentImage& image, const QString& path, QString* step);
