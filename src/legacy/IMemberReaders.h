#pragma once

#include <QString>

#include "platform/SystemPath.h"

class OldArchiveImport;

// The member readers that the archive import runs between loading the support files and
// saving the document, in the order of the calls below, handed to it by its caller (the
// program's own, LegacyMemberReaders). Each reads what it finds of its member and adds nothing
// for a missing one. The base class reads nothing (tests hand it to run the driver alone).
class IMemberReaders {
public:
    virtual ~IMemberReaders() = default;

    // The archive's program members into MAIN's tables: .sqf, .mes, .mm1 (list 1) and .mm2
    // (list 2), .par.
    virtual void ImportSequence(OldArchiveImport&) {}
    virtual void ImportMessages(OldArchiveImport&) {}
    virtual void ImportLabelMessages(OldArchiveImport&, int /*list*/) {}
    virtual void ImportTestParameters(OldArchiveImport&) {}
    // The netlist members named `title` (without extension) in `folder` into the current netlist.
    virtual void ImportNetlistFiles(OldArchiveImport&, const SystemPath& /*folder*/,
                                    const QString& /*title*/) {}
    // The netlists that the imported sequence names.
    virtual void ImportSubNetlists(OldArchiveImport&) {}
    // The archive's .col into MAIN's colour table.
    virtual void ImportColorFile(OldArchiveImport&) {}
};
