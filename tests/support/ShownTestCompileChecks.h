#pragma once

#include "compile/modTestCompile.h"
#include "platform/MessageReport.h"

// The test compile's checks as its command runs them: what they tell is shown right after,
// through the current prompter.

inline MissingCustomerData CheckCustomerData(Document& document) {
    MessageReport told;
    const MissingCustomerData missing = CheckCustomerData(document, told);
    told.Show();
    return missing;
}

inline bool PrepareTestCompile(CompileSource& source) {
    MessageReport told;
    const Expected<void> prepared = PrepareTestCompile(source, told);
    if (!prepared) told.Tell(prepared.Error(), MsgIcon::Critical);
    told.Show();
    return prepared.Ok();
}
