#pragma once

// The limit document's headless reads (the document itself: tests/common/LimitDocumentFile.h).
#include <benchmark/benchmark.h>

#include "../../tests/common/LimitDocumentFile.h"
#include "DocumentTestAccess.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "document/SupportFiles.h"
#include "document/modDocumentReader.h"
#include "model/Document.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

namespace limit_document {

// Each round reads the document at `path` into a fresh document, its tables without windows:
// the headless open that the other opens are measured against. The reset is not timed.
inline void TimeHeadlessReads(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("no document to read");
    const SystemPath document(path);
    for (auto _ : state) {
        state.PauseTiming();
        DocumentTestAccess::OpenEmpty();
        state.ResumeTiming();
        MessageReport told;  // the benchmark shows no box
        if (!ReadDocument(State(), FileAccess::Current(), TestSessionObjects::Get().support,
                          document, told))
            state.SkipWithError("read failed");
    }
    DocumentTestAccess::OpenEmpty();
}

}  // namespace limit_document
