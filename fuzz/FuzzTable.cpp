// Import Table from other File and Copy Table from Other Tab: another document's table read into
// a table of the open document, then copied into the same table of another netlist, whose rows
// naming what it lacks are listed, and the document saved.
//
// The input's first three bytes choose the target table and netlist, the tab imported from and
// the netlist copied into; the rest is the other document.
#include <QString>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "document/TableImportReader.h"
#include "document/modDocumentWriter.h"
#include "document/modTableCopy.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

namespace {

// The open document: MAIN, two normal netlists and the manual netlists.
QList<std::shared_ptr<CNetList>> NewDocument() {
    QList<std::shared_ptr<CNetList>> netlists = {EnsureMainNetlist(State())};
    for (const QString& name :
         {QStringLiteral("HERE"), QStringLiteral("THERE"), kManualNetlistName}) {
        netlists.append(AddNetlistData(State(), name));
    }
    netlists.last()->netlistType = NetlistType::Manual;
    QString main = QStringLiteral("MAIN");
    (void)SelectNetlist(State(), main);
    return netlists;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Cursor in(data, size);
    const uint8_t table = in.Byte();
    const uint8_t tab = in.Byte();
    const uint8_t copy = in.Byte();
    const std::string_view rest = in.Rest();
    const std::string path =
        fuzz::WriteScratch("other.qvf", reinterpret_cast<const uint8_t*>(rest.data()), rest.size());

    fuzz::FreshState();
    {
        const QList<std::shared_ptr<CNetList>> netlists = NewDocument();
        const std::shared_ptr<CNetList>& into = netlists.at((table >> 4) % netlists.size());
        CTable* target = into ? into->GetTable(int16_t(table % 15 + 1)) : nullptr;
        if (!target) return 0;
        TableImportReader reader;
        MessageReport read;  // kept, not shown
        if (reader
                .ListTabs(FileAccess::Current(),
                          SystemPath::FromNative(QByteArray::fromStdString(path)),
                          target->TableIndex)
                .Ok()) {
            const int rows = int(reader.TabNames().size());
            (void)reader.ImportTableRecords(reader.TabNumber(tab % std::max(rows, 1)),
                                            target->RecordIndex, target, read);
        }
        reader.Close();

        const std::shared_ptr<CNetList>& copyInto = netlists.at(copy % netlists.size());
        CTable* copyTarget = copyInto->GetTable(target->TableIndex);
        if (copyTarget && copyTarget != target) {
            MessageReport told;  // kept, not shown
            CopyTableFromNetlist(State(), into->NetlistName(), *copyTarget, told);
            (void)RowsNamingMissing(*copyInto);
        }
        MessageReport told;  // kept, not shown
        (void)WriteDocument(State(), FileAccess::Current(),
                            SystemPath::FromNative(QByteArray::fromStdString(
                                fuzz::FuzzScratchFolder() + "/saved.qvf")),
                            told);
    }
    fuzz::FreshState();
    return 0;
}
