#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class CFixtureTable;
class CNetList;
class MessageReport;
class Document;
class CParamList;
class RecordArray;

// Shell sort of list[lb..ub] with a rule saying when element x comes after element t. The gaps
// and sweeps are fixed (equal elements end up wherever this exact procedure puts them, which
// the generated fixture order depends on): below 14 elements the only gap is 1; otherwise
// h := 3h + 1 while h < n, then h := h / 9 (integer steps), and each further gap is a third of
// the one before.
template <class T, class ComesAfter>
void ShellSortRange(std::vector<T>& list, int64_t lb, int64_t ub, ComesAfter comesAfter) {
    if (lb < 0 || ub >= int64_t(list.size()) || ub <= lb) return;
    const int64_t n = ub - lb + 1;
    int64_t h = 1;
    if (n >= 14) {
        while (h < n) h = 3 * h + 1;
        h = (h / 3) / 3;
    }
    for (; h > 0; h /= 3) {
        for (int64_t i = lb + h; i <= ub; ++i) {
            T t = std::move(list[size_t(i)]);
            int64_t j = i - h;
            while (j >= lb && comesAfter(list[size_t(j)], t)) {
                list[size_t(j + h)] = std::move(list[size_t(j)]);
                j -= h;
            }
            list[size_t(j + h)] = std::move(t);
        }
    }
}

// Generation of a fixture table (F8 of the fixture window): one fixture row per pin position
// that the connector table defines, pin and group names taking over a connector's highest
// numbers, switch and common points after each connector's pins when switch programming is on,
// consecutive test points from the document parameter "AutoStartTestPoint".
//
// Inputs are the tables of the netlist handed over (the current netlist) and the parameters of
// its document; the rows go into the fixture table handed over. A generation that stops (a
// connector with neither pins nor switches, a connector with more pin names than pins, more rows
// than a table holds, a start point or switch type that cannot be used) says why and leaves the
// fixture table unchanged.
class CAutoGen {
public:
    // The work record: one per wanted fixture row.
    struct PointRequest {
        enum Source : int32_t { PT = 0, GT = 1, CT = 2, ST = 3 };
        QString CName;        // connector; "0" for the shared common point of switch type 1
        QString PName;        // pin, switch name (type 3 also "name-"), or "COM"
        int16_t NumPins = 0;  // connector requests: the connector's pin count
        QString NumSwitches;  // connector requests: the switch cell; "0" for switch points
        int32_t From = PT;
        // Sort key: the name read as a whole number, taken just before a numeric sort so that
        // a sort does not read the names again at every comparison.
        bool keyNumeric = false;
        double keyNumber = 0;
    };
    using PointList = std::vector<PointRequest>;

    // The most rows a table holds (16-bit row numbers).
    static constexpr int32_t kMaxRows = 32767;

    // Why the generation stops, and the warnings of the test points, go into `report`, for the
    // command that asked to show.
    CAutoGen(CFixtureTable& fixture, CNetList& source, Document& document, MessageReport& report);

    // The whole generation. False when it stopped before the fixture rows were replaced (or
    // did nothing because the connector table is empty).
    bool Run();

    // The sorts' keys, taken once before a sort: the pin name (or the connector name) read as
    // a whole number, halves to the even neighbour; numbers beyond 16 bits keep their order.
    static void KeyByPinName(PointRequest& request);
    static void KeyByConnectorNumber(PointRequest& request);
    // Comparison rules of the sorts, over requests keyed as above.
    // Defined here so that the sorts, which call them at every comparison, can inline them.
    // Pin names: as whole numbers when both read as numbers, else by character code.
    static bool PinNameAfter(const PointRequest& x, const PointRequest& t) {
        if (x.keyNumeric && t.keyNumeric) return x.keyNumber > t.keyNumber;
        return x.PName > t.PName;
    }
    // Connector names as whole numbers; a name that reads as none counts as 0.
    static bool ConnectorNumberAfter(const PointRequest& x, const PointRequest& t) {
        return x.keyNumber > t.keyNumber;
    }

private:
    bool CollectPointRequests();
    // Appends one request per row of a pin or group table: its connector and pin, from `from`.
    static void AddRowRequests(const RecordArray& rows, int32_t connectorCol, int32_t pinCol,
                               int32_t from, PointList& list);
    static void ReverseRuns(PointList& list);
    bool NameSlots();
    void OrderConnectors();
    bool BuildSwitchPoints();
    void AddCommonPoint(PointList& list, const QString& connector) const;
    bool FillFromPointList(const PointList& list);
    void RefreshWindows();

    CFixtureTable& fixture_;
    CNetList& source_;
    Document& document_;  // its parameters, and the announcer told of the generated rows
    CParamList& params_;
    MessageReport& report_;
    PointList pins_;
    PointList groups_;
    PointList points_;
};
