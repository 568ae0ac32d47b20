#pragma once

// The document file tests' fixture: the golden files of make_document_fixtures.py, byte helpers,
// and a fixture that reads, writes and opens documents in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <utility>

#include "BusyPointerLog.h"
#include "DocumentTestAccess.h"
#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "SessionDocument.h"
#include "TestEnv.h"
#include "TestSessionObjects.h"
#include "document/DocumentCodec.h"
#include "document/DocumentFileMap.h"
#include "document/DocumentRecordLayout.h"
#include "document/IOldArchiveImport.h"
#include "document/modDocumentReader.h"
#include "document/modDocumentWriter.h"
#include "document/modOpenClose.h"
#include "model/CAssemblyOrderList.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMacro.h"
#include "model/CMessageTable.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/CommSettings.h"
#include "model/UserFolders.h"

inline QByteArray Fixture(const QString& name) {
    QFile file(QStringLiteral(VORN_SOURCE_DIR "/tests/document/fixtures/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A document record header: type, version, count and netlist, the reserved fields empty.
inline QByteArray RecordHeader(int type, int version, int count, int netlist) {
    QByteArray b;
    for (int v : {type, version, 0, count, netlist, 0}) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    }
    return b;
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QString FieldText(const DocValue& v) {
    return std::visit(
        [](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QString>) {
                return "\"" + x + "\"";
            } else {
                return QString::number(x);
            }
        },
        v);
}

// Where two document files part: the first block or record that differs, for failure output.
inline std::string Difference(const QByteArray& a, const QByteArray& b) {
    Expected<DocumentImage> x = DocumentCodec::Parse(a);
    Expected<DocumentImage> y = DocumentCodec::Parse(b);
    if (!x || !y) return "a file does not parse";
    if (x->header.lastCompileDate != y->header.lastCompileDate ||
        x->header.changedSinceCompile != y->header.changedSinceCompile) {
        return "file headers differ";
    }
    for (qsizetype i = 0; i < std::min(x->blocks.size(), y->blocks.size()); ++i) {
        const DocBlock& p = x->blocks[i];
        const DocBlock& q = y->blocks[i];
        if (p.type != q.type || p.version != q.version || p.netlistIndex != q.netlistIndex ||
            p.records.size() != q.records.size()) {
            return QStringLiteral("block %1: type %2/%3 v%4/%5 netlist %6/%7 count %8/%9")
                .arg(i)
                .arg(p.type)
                .arg(q.type)
                .arg(p.version)
                .arg(q.version)
                .arg(p.netlistIndex)
                .arg(q.netlistIndex)
                .arg(p.records.size())
                .arg(q.records.size())
                .toStdString();
        }
        for (qsizetype r = 0; r < p.records.size(); ++r) {
            for (qsizetype f = 0; f < p.records[r].size(); ++f) {
                if (p.records[r][f] != q.records[r][f]) {
                    return QStringLiteral("block %1 (type %2) record %3 field %4: %5 / %6")
                        .arg(i)
                        .arg(p.type)
                        .arg(r + 1)
                        .arg(f + 1)
                        .arg(FieldText(p.records[r][f]), FieldText(q.records[r][f]))
                        .toStdString();
                }
            }
        }
    }
    if (x->blocks.size() != y->blocks.size()) return "block counts differ";
    return x->program == y->program ? "end records differ" : "programs differ";
}

// An old-archive import that runs `run`.
class ArchiveImportStub final : public IOldArchiveImport {
public:
    explicit ArchiveImportStub(std::function<bool(QString&)> run) : run_(std::move(run)) {}
    // `run` reads into the document made in place of the open one.
    bool ImportOldArchive(SystemPath& path, const Clock&, const FileAccess&, SupportFiles&,
                          const LockNamed&, const MakeInto& makeInto) override {
        makeInto();
        QString text = path.Text();
        const bool imported = run_(text);
        path = SystemPath(text);
        return imported;
    }

private:
    std::function<bool(QString&)> run_;
};

class DocumentFiles : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // As the main window's load leaves them: the folders and the serial line.
        TestSessionObjects::Get().Reset();
        dir_ = TestEnv::NewTempDir();
    }

    // No document open, as at the program's start, and nothing recorded by the window yet.
    void StartClosed() {
        DropDocument();
        Window().Clear();
    }

    // all_records.qvf cut inside its wire blocks, as cut.qvf in the temp folder: its path.
    QString PlaceCutInsideTheWires() {
        const QByteArray bytes = Fixture("all_records.qvf");
        const qsizetype cut = bytes.indexOf("GRN/YEL");
        EXPECT_GT(cut, 0);
        const QString path = dir_ + "/cut.qvf";
        WriteAll(path, bytes.left(cut));
        return path;
    }

    // A golden file copied into the temp folder under `as`.
    QString Place(const QString& fixture, const QString& as) {
        const QString path = dir_ + "/" + as;
        WriteAll(path, Fixture(fixture));
        return path;
    }

    // Opens as the Open command does: parameters at their defaults, then the read.
    bool Read(const QString& path) {
        State().ParamList().LoadFilePropertyParameters();
        return ReadDocument(path);
    }

    // The hidden new files the writers left in the temp folder, by name.
    QStringList Hidden() const {
        return QDir(dir_).entryList(QStringList{".vorn-*"}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    CNetList& Netlist(const QString& name) {
        std::shared_ptr<CNetList> netlist = GetNetlist(name);
        EXPECT_TRUE(netlist) << name.toStdString();
        return *netlist;
    }

    QString dir_;
};
