#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "compile/CompileKind.h"
#include "compile/ITestCompileStages.h"
#include "compile/modMacroBlocks.h"
#include "model/CNetlistInfoList.h"
#include "platform/Collection.h"

class CNetList;
class CTable;
class Document;
class NetlistCollection;
class RecordArray;

// What one compile reads: the document it compiles, MAIN, the rows of MAIN's tables, and the
// netlists it compiles in document order (MAIN among them; the run takes them last first). A
// program compile reads its document as it is. A test compile is a value of its own, handed what it
// works with when it starts: the document's MAIN and set of netlists as they are then, the netlist
// names earlier test compiles named, and lists of its own (the netlist infos its preparation chose,
// the names its new sequence adds). The rows its preparation writes into MAIN (netlists merged in,
// macro blocks written out, station messages) go into copies of MAIN's tables that only it holds,
// and it compiles only the netlists it chose. The document is only read; what the compile itself
// stores (its program, its date, the rewritten wires of a sequential build) is the compile's
// own change.
class CompileSource {
public:
    // `document`, read as it is when the compile reads it.
    static CompileSource Program(Document& document);
    // `document`'s MAIN and netlists as they are now, every one compiled until ChooseNetlists
    // narrows the set; `netlistNames` are the names earlier test compiles named, which it takes
    // besides those its own sequence names.
    static CompileSource Test(Document& document, Collection<QString> netlistNames = {});

    CompileSource(CompileSource&&) noexcept;
    CompileSource& operator=(CompileSource&&) noexcept;
    ~CompileSource();

    CompileKind Kind() const { return kind_; }
    // Where a test compile reports its stages: to no one until the command hands its own.
    ITestCompileStages& Stages() const { return *stages_; }
    void ReportStagesTo(ITestCompileStages& stages) { stages_ = &stages; }
    // The document compiled: its parameters and lists are read, its compile marks set.
    Document& Compiled() const { return *document_; }

    // MAIN (null when no document is open).
    std::shared_ptr<CNetList> Main() const;
    // The netlists compiled, in document order; a program compile's are the document's.
    std::vector<std::shared_ptr<CNetList>> Netlists() const;
    int NetlistCount() const;
    // Netlist n (1-based), or null.
    std::shared_ptr<CNetList> Netlist(int n) const;
    // The document's whole set, where a sequence's manual code blocks and the netlists of a
    // macro are looked up: a test compile's as it was when it started.
    const NetlistCollection& DocumentNetlists() const;

    // Keeps MAIN, "MANUAL NETLISTS" (any case) and every netlist named exactly in `names`, in
    // document order.
    void ChooseNetlists(const Collection<QString>& names);

    // A test compile's own lists: the netlist infos of the netlists the feature codes chose, in
    // assembly order (copies, filled by its preparation); and the netlist names it compiles
    // besides MAIN and the manual netlist: those it was handed, then those its new sequence
    // names, each once.
    CNetlistInfoList& OrderedNetlistInfos() { return orderedInfos_; }
    const CNetlistInfoList& OrderedNetlistInfos() const { return orderedInfos_; }
    Collection<QString>& NetlistNames() { return netlistNames_; }
    const Collection<QString>& NetlistNames() const { return netlistNames_; }
    // What a test compile's macro expansion found and made (ExpandMacros).
    MacroBlockResults& MacroResults() { return macroResults_; }

    // The rows the compile reads for a table: MAIN's prepared copy when there is one, else the
    // table's own.
    const RecordArray& Rows(const CTable& table) const;
    // MAIN's table as the compile reads it: the prepared copy when there is one.
    template <class T>
    const T* MainTable() const {
        if (const CTable* copy = prepared_[std::size_t(T::kTableIndex)].get()) {
            return static_cast<const T*>(copy);
        }
        return MainOwn<T>();
    }
    // The copy of MAIN's table a test compile prepares, made from the document's rows on first
    // use; null for a program compile and without MAIN. Its rows report to nobody.
    template <class T>
    T* Prepared() {
        std::unique_ptr<CTable>& slot = prepared_[std::size_t(T::kTableIndex)];
        if (!slot) {
            const T* own = kind_ == CompileKind::Test ? MainOwn<T>() : nullptr;
            if (!own) return nullptr;
            auto copy = std::make_unique<T>();
            Adopt(*copy, *own);
            slot = std::move(copy);
        }
        return static_cast<T*>(slot.get());
    }
    // The rows the compile writes a netlist's rewritten wires into: for a test compile MAIN's
    // go into its copy (the user's MAIN stays as it is), every other netlist's into its own.
    RecordArray* WireRowsToWrite(CNetList& netlist);

private:
    CompileSource(CompileKind kind, Document& document);
    template <class T>
    const T* MainOwn() const {
        const std::shared_ptr<CNetList> main = Main();
        return main ? static_cast<const T*>(TableOf(*main, T::kTableIndex)) : nullptr;
    }
    static const CTable* TableOf(const CNetList& netlist, int16_t index);
    // The copy follows the document's rows and belongs to the same netlist, but tells nobody.
    void Adopt(CTable& copy, const CTable& own) const;

    CompileKind kind_;
    Document* document_;
    std::shared_ptr<CNetList> main_;               // a test compile's MAIN
    std::unique_ptr<NetlistCollection> netlists_;  // a test compile's document set, at its start
    std::optional<std::vector<std::shared_ptr<CNetList>>> chosen_;  // a test compile's set
    std::array<std::unique_ptr<CTable>, 16> prepared_;              // by TableIndex
    CNetlistInfoList orderedInfos_;
    Collection<QString> netlistNames_;
    MacroBlockResults macroResults_;
    ITestCompileStages* stages_ = &ITestCompileStages::None();
};
