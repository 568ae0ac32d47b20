#include "document/DocumentRecordLayout.h"

namespace {

using Owner = DocumentRecordLayout::Owner;

// Every record type the reader handles, in the writer's order.
const DocumentRecordLayout kLayouts[] = {
    {150, "Netlist table", Owner::Document, 1, "hht", nullptr, nullptr,
     "Netlist Record Version Unsupported", nullptr},
    {10, "Fixture table", Owner::EachNetlist, 1, "ittt", nullptr, nullptr,
     "Fixture Record Version Unsupported", nullptr},
    {20, "Connector table", Owner::EachNetlist, 1, "ithhhht", nullptr, nullptr,
     "Connector Record Version Unsupported", nullptr},
    {30, "Wire table", Owner::EachNetlist, 2, "itt", "ittt", nullptr,
     "Wire Record Version Unsupported", nullptr},
    {40, "Color table", Owner::MainOnly, 2, "iht", "iht", nullptr,
     "Color Record Version Unsupported", "Colors Must Be on MAIN Netlist!"},
    {50, "Component table", Owner::EachNetlist, 1, "ithtthhht", nullptr, nullptr,
     "Component Record Version Unsupported", nullptr},
    {60, "Pin table", Owner::EachNetlist, 1, "ittt", nullptr, nullptr,
     "Pin Record Version Unsupported", nullptr},
    {70, "Group table", Owner::EachNetlist, 2, "itttt", "ittttt", nullptr,
     "Group Record Version Unsupported", nullptr},
    {80, "Message table", Owner::MainOnly, 1, "iht", nullptr, nullptr,
     "Message Record Version Unsupported", "Messages Must Be on MAIN Netlist!"},
    {81, "Plabel table", Owner::MainOnly, 1, "iht", nullptr, nullptr,
     "Message Record Version Unsupported", "Messages Must Be on MAIN Netlist!"},
    {82, "Plabel2 table", Owner::MainOnly, 1, "iht", nullptr, nullptr,
     "Message Record Version Unsupported", "Messages Must Be on MAIN Netlist!"},
    {90, "Test parameter table", Owner::MainOnly, 1, "ihdddd", nullptr, nullptr,
     "Test Parameter Record Version Unsupported", "Parameters Must Be on MAIN Netlist!"},
    {100, "Reverse table", Owner::EachNetlist, 1, "ihtttt", nullptr, nullptr,
     "Reverse Record Version Unsupported", nullptr},
    {110, "Splice table", Owner::EachNetlist, 1, "iht", nullptr, nullptr,
     "Splice Record Version Unsupported", nullptr},
    {120, "Switch table", Owner::EachNetlist, 1, "ittt", nullptr, nullptr,
     "Switch Record Version Unsupported", nullptr},
    {130, "Sequence table", Owner::MainOnly, 1, "ihtttt", nullptr, nullptr,
     "Sequence Record Version Unsupported", "Sequences Must Be on MAIN Netlist!"},
    {160, "Manual netlist table", Owner::EachNetlist, 1, "itttt", nullptr, nullptr,
     "Code Record Version Unsupported", nullptr},
    {140, "System parameter table", Owner::Document, 1, "thth", nullptr, nullptr,
     "System Parameter Record Version Unsupported", nullptr},
    {215, "Netlist Info Record", Owner::Document, 0, nullptr, nullptr, "ttthh", nullptr, nullptr},
    {214, "Feature Code Record", Owner::Document, 0, nullptr, nullptr, "t", nullptr, nullptr},
    {216, "Assembly Order Record", Owner::Document, 0, nullptr, nullptr, "ht", nullptr, nullptr},
    {999, "Binary file", Owner::Document, 1, "", nullptr, nullptr, "End Record Version Unsupported",
     nullptr},
};

}  // namespace

const DocumentRecordLayout* DocumentRecordLayout::Find(qint16 type) {
    for (const DocumentRecordLayout& layout : kLayouts) {
        if (layout.type_ == type) return &layout;
    }
    return nullptr;
}

QString DocumentRecordLayout::StepText() const { return QString::fromLatin1(step_); }

bool DocumentRecordLayout::AcceptsVersion(qint16 version) const {
    if (any_) return true;
    return (version == 1 && v1_) || (version == 2 && v2_);
}

std::string_view DocumentRecordLayout::Fields(qint16 version) const {
    if (any_) return any_;
    if (version == 1 && v1_) return v1_;
    if (version == 2 && v2_) return v2_;
    return {};
}

QString DocumentRecordLayout::VersionMessage() const {
    return versionMessage_ ? QString::fromLatin1(versionMessage_) : QString();
}

QString DocumentRecordLayout::NotOnMainMessage() const {
    return mainMessage_ ? QString::fromLatin1(mainMessage_) : QString();
}
