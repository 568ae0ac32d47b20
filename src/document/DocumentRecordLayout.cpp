/*
 * Holds one constant entry per record type, giving its step text, owner kind, table index, written
 * version, per-version field lists and messages. Find returns a pointer into this static array by
 * scanning it for the type number. A type tied to a TableDescription takes its versions and fields
 * from that description. Of the rest, one with an any_ list accepts every version, and others
 * accept only version 1 or 2 where a list is given. Message texts are null-checked and converted
 * from Latin-1.
 */
#include "document/DocumentRecordLayout.h"

#include "model/TableDescription.h"

namespace {

using Owner = DocumentRecordLayout::Owner;

// Every record type the reader handles, in the writer's order. A table's record (its versions
// and fields) is its table kind's (TableDescription); the rest are described here.
const DocumentRecordLayout kLayouts[] = {
    {150, "Netlist table", Owner::Document, 0, 1, "hht", nullptr, nullptr,
     "Netlist Record Version Unsupported", nullptr},
    {10, "Fixture table", Owner::EachNetlist, int16_t(TableKind::Fixture), 0, nullptr, nullptr,
     nullptr, "Fixture Record Version Unsupported", nullptr},
    {20, "Connector table", Owner::EachNetlist, int16_t(TableKind::Connectors), 0, nullptr, nullptr,
     nullptr, "Connector Record Version Unsupported", nullptr},
    {30, "Wire table", Owner::EachNetlist, int16_t(TableKind::Wires), 0, nullptr, nullptr, nullptr,
     "Wire Record Version Unsupported", nullptr},
    {40, "Color table", Owner::MainOnly, int16_t(TableKind::Colors), 0, nullptr, nullptr, nullptr,
     "Color Record Version Unsupported", "Colors Must Be on MAIN Netlist!"},
    {50, "Component table", Owner::EachNetlist, int16_t(TableKind::Components), 0, nullptr, nullptr,
     nullptr, "Component Record Version Unsupported", nullptr},
    {60, "Pin table", Owner::EachNetlist, int16_t(TableKind::Pins), 0, nullptr, nullptr, nullptr,
     "Pin Record Version Unsupported", nullptr},
    {70, "Group table", Owner::EachNetlist, int16_t(TableKind::Groups), 0, nullptr, nullptr,
     nullptr, "Group Record Version Unsupported", nullptr},
    {80, "Message table", Owner::MainOnly, int16_t(TableKind::Messages), 0, nullptr, nullptr,
     nullptr, "Message Record Version Unsupported", "Messages Must Be on MAIN Netlist!"},
    // The label arrays of the message table: its records.
    {81, "Plabel table", Owner::MainOnly, int16_t(TableKind::Messages), 0, nullptr, nullptr,
     nullptr, "Message Record Version Unsupported", "Messages Must Be on MAIN Netlist!"},
    {82, "Plabel2 table", Owner::MainOnly, int16_t(TableKind::Messages), 0, nullptr, nullptr,
     nullptr, "Message Record Version Unsupported", "Messages Must Be on MAIN Netlist!"},
    {90, "Test parameter table", Owner::MainOnly, int16_t(TableKind::TestParameters), 0, nullptr,
     nullptr, nullptr, "Test Parameter Record Version Unsupported",
     "Parameters Must Be on MAIN Netlist!"},
    {100, "Reverse table", Owner::EachNetlist, int16_t(TableKind::Reversible), 0, nullptr, nullptr,
     nullptr, "Reverse Record Version Unsupported", nullptr},
    {110, "Splice table", Owner::EachNetlist, int16_t(TableKind::Splices), 0, nullptr, nullptr,
     nullptr, "Splice Record Version Unsupported", nullptr},
    {120, "Switch table", Owner::EachNetlist, int16_t(TableKind::Switches), 0, nullptr, nullptr,
     nullptr, "Switch Record Version Unsupported", nullptr},
    {130, "Sequence table", Owner::MainOnly, int16_t(TableKind::Sequence), 0, nullptr, nullptr,
     nullptr, "Sequence Record Version Unsupported", "Sequences Must Be on MAIN Netlist!"},
    {160, "Manual netlist table", Owner::EachNetlist, int16_t(TableKind::Code), 0, nullptr, nullptr,
     nullptr, "Code Record Version Unsupported", nullptr},
    {140, "System parameter table", Owner::Document, 0, 1, "thth", nullptr, nullptr,
     "System Parameter Record Version Unsupported", nullptr},
    {215, "Netlist Info Record", Owner::Document, 0, 0, nullptr, nullptr, "ttthh", nullptr,
     nullptr},
    {214, "Feature Code Record", Owner::Document, 0, 0, nullptr, nullptr, "t", nullptr, nullptr},
    {216, "Assembly Order Record", Owner::Document, 0, 0, nullptr, nullptr, "ht", nullptr, nullptr},
    {999, "Binary file", Owner::Document, 0, 1, "", nullptr, nullptr,
     "End Record Version Unsupported", nullptr},
};

}  // namespace

// Scans the 22 entries in order; the type numbers are distinct, so the first match is the only
// one. The pointer stays valid for the program's life.
const DocumentRecordLayout* DocumentRecordLayout::Find(qint16 type) {
    for (const DocumentRecordLayout& layout : kLayouts) {
        if (layout.type_ == type) return &layout;
    }
    return nullptr;
}

QString DocumentRecordLayout::StepText() const { return QString::fromLatin1(step_); }

// Whether this is null decides which source the version methods below use.
const TableDescription* DocumentRecordLayout::Table() const { return TableDescription::Of(table_); }

qint16 DocumentRecordLayout::WrittenVersion() const {
    const TableDescription* table = Table();
    // The netlist directory gives its own written_ of 1; the Netlist Info Record gives 0.
    return table ? table->recordVersion : written_;
}

// The checks run in a fixed order: table description, then any_, then v1_/v2_. The System
// parameter table accepts version 1 ("thth") but not 2.
bool DocumentRecordLayout::AcceptsVersion(qint16 version) const {
    if (const TableDescription* table = Table()) return table->ReadsVersion(version);
    if (any_) return true;
    // The Binary file entry's v1_ is "", which is not null, so its version 1 is accepted.
    return (version == 1 && v1_) || (version == 2 && v2_);
}

std::string_view DocumentRecordLayout::Fields(qint16 version) const {
    if (const TableDescription* table = Table()) return table->RecordFields(version);
    if (any_) return any_;
    if (version == 1 && v1_) return v1_;
    if (version == 2 && v2_) return v2_;
    // An unread version and the end record both give an empty list, so callers need AcceptsVersion
    // to tell them apart.
    return {};
}

QString DocumentRecordLayout::VersionMessage() const {
    // The Netlist Info, Feature Code and Assembly Order entries have no version message and give
    // an empty string.
    return versionMessage_ ? QString::fromLatin1(versionMessage_) : QString();
}

QString DocumentRecordLayout::NotOnMainMessage() const {
    // Only MainOnly entries carry this text.
    return mainMessage_ ? QString::fromLatin1(mainMessage_) : QString();
}
