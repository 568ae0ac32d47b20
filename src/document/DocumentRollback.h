#pragma once

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/StoredBool.h"
#include "platform/RecordArray.h"
#include "platform/Variant.h"

class CNetList;
enum class NetlistType : int16_t;
class CParameter;
class CTable;
class Document;
class MessageReport;

// What an operation that fills a document from outside changes, kept so that a failure
// puts the document back exactly as it was: the rows of every table it replaces (handed over,
// not copied, so keeping them costs nothing however large they are), the netlists it adds,
// the current netlist, the parameters, the modified mark and ChangedSinceCompile. Made before
// the first change; Restore() after a failure, nothing after a success.
class DocumentRollback {
public:
    explicit DocumentRollback(Document& document);
    ~DocumentRollback();
    DocumentRollback(const DocumentRollback&) = delete;
    DocumentRollback& operator=(const DocumentRollback&) = delete;

    // Before the table's rows are replaced: takes them (the table is left without rows) the
    // first time the table is named; later calls change nothing. The fixture's link to MAIN
    // goes with its rows.
    void KeepTable(CTable& table);
    // Before the netlist's type changes.
    void KeepNetlistType(CNetList& netlist);

    // Puts everything kept back and removes the netlists added since (their tabs go with
    // them); a document that had no MAIN netlist has none again. Whoever made a document for
    // the operation closes it after a failure (the command that made it): the rollback closes none.
    // What the user is to be told of going back goes into `told`.
    void Restore(MessageReport& told);

private:
    struct KeptTable {
        CTable* table;
        RecordArray rows;
        bool gridMain;
    };
    Document& document_;
    std::vector<KeptTable> tables_;
    std::unordered_set<const CTable*> keptTables_;  // those of tables_
    std::vector<std::pair<std::shared_ptr<CNetList>, NetlistType>> types_;
    std::vector<std::shared_ptr<CNetList>> netlists_;
    std::shared_ptr<CNetList> current_;
    std::vector<std::pair<std::shared_ptr<CParameter>, Variant>> parameters_;
    bool hadDocument_ = false;
    bool modified_ = false;
    StoredBool changedSinceCompile_;
};
