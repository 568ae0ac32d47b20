#include "document/modSupportLoaders.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include "document/modSupportFiles.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CSystemSequenceTable.h"
#include "model/IMainWindow.h"
#include "model/SharedState.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"

namespace {

constexpr int16_t kLoaded = 6;
constexpr int16_t kFailed = 7;

// The bytes of a support file of the program folder; a missing file reads as no bytes, which
// give an empty list. False when the file is there but cannot be read.
bool ReadProgramFile(const char* name, QByteArray& bytes) {
    return ReadSupportFile(Paths::ProgramFile(QString::fromLatin1(name)), bytes) !=
           SupportFileRead::Failed;
}

int16_t SequenceListFailed() {
    MsgBox(QStringLiteral("Error reading sequence list file"), MsgButtons::OKOnly,
           MsgIcon::Critical, QStringLiteral("Abort File Read"));
    State().MainWindow().SetMousePointer(0);
    return kFailed;
}

}  // namespace

int16_t LoadSystemSequenceList() {
    const std::shared_ptr<CNetList> main = State().MainNetlist;
    if (!main || !main->SequenceListTable) return SequenceListFailed();
    CSystemSequenceTable& list = *main->SequenceListTable;

    QByteArray bytes;
    if (!ReadProgramFile("VORN.SQI", bytes)) return SequenceListFailed();
    const SequenceListParse parse = ParseSequenceList(bytes);

    list.ReDimGrid(0, CSystemSequenceTable::kColumns);
    list.ReDimGrid(kMaxSequenceInstructions, CSystemSequenceTable::kColumns);
    int16_t n = 0;
    for (const SequenceInstructionRecord& r : parse.records) {
        ++n;
        list.AddRecord_v1(n, r.command, r.type1, r.type2, r.lowValue, r.highValue, r.description,
                          r.version);
    }
    // A 251st record fails the load; the rows written so far stay.
    if (parse.tooMany) return SequenceListFailed();
    list.ReDimGrid(n, CSystemSequenceTable::kColumns);
    return kLoaded;
}

bool LoadDeviceList() {
    Collection<CComponent>& library = State().ComponentLibrary();
    QByteArray bytes;
    if (!ReadProgramFile("VORN.DEV", bytes)) return false;
    const DeviceListParse parse = ParseDeviceList(bytes);
    for (const ComponentRecord& r : parse.entries) {
        CComponent entry;
        entry.ComponentName = r.ComponentName;
        entry.Side1 = r.Side1;
        entry.Side2 = r.Side2;
        entry.Description = r.Description;
        library.Add(std::move(entry));
    }
    return parse.failedLine == 0;
}

bool LoadMacroList() {
    Collection<CMacro>& library = State().MacroLibrary();
    QByteArray bytes;
    if (!ReadProgramFile("VORN.MAC", bytes)) return false;
    const MacroListParse parse = ParseMacroList(bytes);
    for (const MacroRecord& r : parse.entries) {
        CMacro entry;
        entry.MacroName = r.MacroName;
        entry.Sequence = r.Sequence;
        entry.Command = r.Command;
        entry.Parameter = r.Parameter;
        library.Add(std::move(entry));
    }
    if (!parse.problems.isEmpty()) {
        // Every document load reads the library again: tell about a bad file only once.
        static QSet<QByteArray> reported;
        const QByteArray key = bytes;
        if (!reported.contains(key)) {
            reported.insert(key);
            MsgBox(MacroProblemsMessage(QStringLiteral("VORN.MAC"), parse.problems),
                   MsgButtons::OKOnly, MsgIcon::Exclamation,
                   QStringLiteral("Error reading macro file"));
        }
    }
    return true;
}
