#pragma once

// What a compile builds: the document's program from every netlist, or the customer edition's
// test compile of the netlists its feature codes choose, with MAIN as its preparation wrote it.
enum class CompileKind {
    Program,
    Test,
};
