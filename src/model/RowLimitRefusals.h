#pragma once

#include <QString>
#include <vector>

#include "model/TableKind.h"
#include "platform/SessionServices.h"

// The rows that the row limits of the colour, message and sequence tables refuse. Outside a
// read each refusal is its own box ("Record:<row> not added." over the table's limit line), as
// a single row added by hand wants. While a document, a PID file, an archive or another
// document's table is read (a Gathering lives), the refusals are counted instead, and the read
// says them once for each table kind when it has ended well: how many rows, the first of them
// and the limit, in the same words for every table.
class RowLimitRefusals {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Model;
    // The session's one.
    static RowLimitRefusals& Current();

    // A table of `kind` refused row `row`; `limitLine` says its limit in the table's own words
    // ("Maximum number of messages is 1024.").
    void Refused(TableKind kind, int row, const QString& limitLine);
    // Whether a read gathers the refusals now.
    bool Gathers() const { return depth_ > 0; }

    // Gathers the refusals made during its life. Gatherings nest: only the outermost says what
    // was gathered; what it has not said when it ends (a failed read) is dropped.
    class Gathering {
    public:
        Gathering();
        ~Gathering();
        Gathering(const Gathering&) = delete;
        Gathering& operator=(const Gathering&) = delete;

        // One box for each table kind that refused rows, in the order they first refused;
        // nothing inside another gathering, which says them when it ends well.
        void Say();

    private:
        RowLimitRefusals& refusals_;
    };

private:
    struct Tally {
        TableKind kind;
        int firstRow;
        int count;
        QString limitLine;
    };
    static void Show(int row, const QString& limitLine, const QString& countLine);

    std::vector<Tally> tallies_;
    int depth_ = 0;
};
