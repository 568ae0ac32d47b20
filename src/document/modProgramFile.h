#pragma once

#include <QByteArrayView>
#include <QString>

// The analyzer program that belongs to a document: <doc>.bin beside it, or, when the document's
// folder may not be written (a read-only folder opened for a download), a copy in the user's
// cache folder.

// Where the document's program is: beside the document when that file exists, else the cached
// copy when one exists, else beside the document (where a compile writes it).
QString ProgramFile(const QString& documentPath);

// Writes `program` as the document's program, beside the document or, when that cannot be
// done, in the cache folder. The path written; empty when neither place took it, with `why`
// saying in plain words what could not be done where.
QString StoreProgram(const QString& documentPath, QByteArrayView program, QString* why);

// Deletes the files the program keeps for a document: <doc>.bin, <doc>.dgn and the cached copy
// of its program. Only files that exist.
void DeleteProgramFiles(const QString& documentPath);

// Deletes the cached copy of the document's program, when there is one.
void DeleteCachedProgram(const QString& documentPath);
