#pragma once

#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "platform/Variant.h"

// Base of the component, test and sequence table tests: the table test document, with MAIN
// at hand.
class MainTableTest : public TableTest {
protected:
    CNetList& Main() { return *main_; }
};
