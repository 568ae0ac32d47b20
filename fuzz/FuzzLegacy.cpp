// The old-archive import from an unpacked member set: the .con header, then every member reader
// and the rest of the import (parameters, backup, save) as the import runs them after the
// unpacking.
//
// The input is a set of members, each starting with a line "@@NAME" (at the input's start or
// after a line end); its bytes run to the next such line. A NAME starting with "." is the
// archive's own member (JOB + NAME), any other a file of its own (a manual netlist NET1.NTO, a
// sibling archive NET1.VOR, which lies beside the archive).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cctype>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "legacy/LegacyMemberReaders.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modOldVorn.h"
#include "model/Document.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"

namespace {

struct Member {
    QString name;
    QByteArray bytes;
};

// A member's name as a plain file name ("" when nothing of it is left).
QString PlainName(const QByteArray& raw) {
    QString name;
    for (const char c : raw) {
        if (name.size() == 40) break;
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' ||
            c == ' ') {
            name += QLatin1Char(c);
        }
    }
    if (name.startsWith(u'.')) name = QStringLiteral("JOB") + name;
    return name == QLatin1String("JOB.") ? QString() : name;
}

QList<Member> SplitMembers(const QByteArray& input) {
    QList<Member> members;
    qsizetype at = input.startsWith("@@") ? 0 : input.indexOf("\n@@");
    while (at >= 0) {
        const qsizetype nameStart = at + (input.at(at) == '\n' ? 3 : 2);
        qsizetype nameEnd = input.indexOf('\n', nameStart);
        if (nameEnd < 0) nameEnd = input.size();
        const qsizetype next = input.indexOf("\n@@", nameEnd);
        const qsizetype end = next < 0 ? input.size() : next + 1;
        const QByteArray raw = input.mid(nameStart, nameEnd - nameStart).trimmed();
        members.append({PlainName(raw), input.mid(nameEnd + 1, end - nameEnd - 1)});
        at = next;
    }
    return members;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ArchiveImportScratch scratch = fuzz::StartArchiveImport();
    const QString& sourceFolder = scratch.sourceFolder;
    Write(scratch.archive, "PK");
    {
        OldArchiveImport import(State(), FileAccess::Current(), Clock::Current(),
                                fuzz::RunSupportFiles(), SystemPath(scratch.archive));
        import.BackupFolder = ArchiveBackupFolder(scratch.folders);
        bool connectors = false;
        for (const Member& m :
             SplitMembers(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) {
            if (m.name.isEmpty()) continue;
            const bool sibling = m.name.endsWith(QLatin1String(".vor"), Qt::CaseInsensitive);
            if (sibling && m.name.compare(QLatin1String("JOB.vor"), Qt::CaseInsensitive) == 0) {
                continue;
            }
            Write((sibling ? sourceFolder : import.MemberFolder().Text()) + u'/' + m.name, m.bytes);
            connectors |= m.name.compare(QLatin1String("JOB.bft"), Qt::CaseInsensitive) == 0 ||
                          m.name.compare(QLatin1String("JOB.wep"), Qt::CaseInsensitive) == 0;
        }
        // Without a connector list the import waits a second for a late converter output.
        if (!connectors)
            Write(import.MemberFolder().Text() + QStringLiteral("/JOB.bft"), QByteArray());
        const QString name = ReadArchiveHeader(import);
        if (!name.isEmpty()) {
            import.DocumentPath = SystemPath(sourceFolder + u'/' + name + QStringLiteral(".qvf"));
            // What the import tells is kept in the import, not shown.
            LegacyMemberReaders readers;
            ImportDosProgram(import, readers);
        }
    }
    fuzz::FreshState();
    fuzz::ExpectEmptyFolder(scratch.temporary);
    return 0;
}
