// The component library by name.
#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "model/CComponent.h"
#include "model/ComponentLookup.h"

namespace {

class ComponentLookup : public ModelTest {};

TEST_F(ComponentLookup, GetComponentSide) {
    CComponent diode;
    diode.ComponentName = QStringLiteral("DIODE");
    diode.Side1 = QStringLiteral("ANODE");
    diode.Side2 = QStringLiteral("CATHODE");
    // A second library entry with the same name but a different Side2.
    CComponent second = diode;
    second.Side2 = QStringLiteral("OTHER");
    State().ComponentLibrary().Add(diode);
    State().ComponentLibrary().Add(second);
    // The name is trimmed and matched regardless of case, and the first entry of that name is
    // used, so the answer is CATHODE, not OTHER.
    EXPECT_EQ(GetComponentSide(State(), QStringLiteral("  diode "), 2), "CATHODE");
    EXPECT_EQ(GetComponentSide(State(), QStringLiteral("DIODE"), 1), "ANODE");
    // Any side other than 1 gives Side2, as 0 and 3 show; an unknown name gives an empty string.
    EXPECT_EQ(GetComponentSide(State(), QStringLiteral("DIODE"), 0), "CATHODE");
    EXPECT_EQ(GetComponentSide(State(), QStringLiteral("DIODE"), 3), "CATHODE");
    EXPECT_EQ(GetComponentSide(State(), QStringLiteral("RESISTOR"), 1), "");
}

}  // namespace
