#pragma once

#include <QString>

#include "platform/SessionServices.h"

class OldArchiveImport;

// The member readers that the archive import runs between loading the support files and
// saving the document, in the order of the calls below. Each reads what it finds of its member
// and adds nothing for a missing one. The base class reads nothing (tests
// install it to run the driver alone).
class IMemberReaders : public CurrentService<IMemberReaders> {
public:
    virtual ~IMemberReaders() = default;

    // The archive's program members into MAIN's tables: .sqf, .mes, .mm1 (list 1) and .mm2
    // (list 2), .par.
    virtual void ImportSequence(OldArchiveImport&) {}
    virtual void ImportMessages(OldArchiveImport&) {}
    virtual void ImportLabelMessages(OldArchiveImport&, int /*list*/) {}
    virtual void ImportTestParameters(OldArchiveImport&) {}
    // The netlist members at `netlistBase` (a folder and a title, without extension) into the
    // current netlist.
    virtual void ImportNetlistFiles(OldArchiveImport&, const QString& /*netlistBase*/) {}
    // The netlists that the imported sequence names.
    virtual void ImportSubNetlists(OldArchiveImport&) {}
    // The archive's .col into MAIN's colour table.
    virtual void ImportColorFile(OldArchiveImport&) {}
};
// The program's own readers stand in until another set is installed.
template <>
IMemberReaders& CurrentService<IMemberReaders>::StandIn();
