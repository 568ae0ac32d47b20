#pragma once

#include <QString>
#include <vector>

#include "model/TableKind.h"

class MessageReport;

// The rows that the row limits of the colour, message and sequence tables refuse. Outside a
// read each refusal is its own box ("Record:<row> not added." over the table's limit line), as
// a single row added by hand wants: told into the report the table hands over (its Refusals()),
// for the caller to show. A read (a document, a PID file, an archive, another document's table)
// hands its Gathering to the adds instead: the refusals are counted, and the read says them
// once for each table kind when it has ended well: how many rows, the first of them and the
// limit, in the same words for every table.
class RowLimitRefusals {
public:
    class Gathering;

    // A table of `kind` refused row `row`; `limitLine` says its limit in the table's own words
    // ("Maximum number of messages is 1024."). Counted in `gathering`, or without one its box
    // told into `atOnce`.
    static void Refused(Gathering* gathering, MessageReport& atOnce, TableKind kind, int row,
                        const QString& limitLine);

    // The refusals of one read. What it has not said when it ends (a failed read) is dropped.
    class Gathering {
    public:
        Gathering() = default;
        Gathering(const Gathering&) = delete;
        Gathering& operator=(const Gathering&) = delete;

        // One box for each table kind that refused rows, in the order they first refused, told
        // into `report`; the gathering is empty after.
        void Say(MessageReport& report);

    private:
        friend class RowLimitRefusals;
        struct Tally {
            TableKind kind;
            int firstRow;
            int count;
            QString limitLine;
        };
        std::vector<Tally> tallies_;
    };

private:
    static void Tell(MessageReport& report, int row, const QString& limitLine,
                     const QString& countLine);
};
