#pragma once

// Empties NetlistInfos, AssemblyOrder and FeatureCodes, in that order, each by removing the
// entry at its last position; a list not made yet is made empty. OrderedNetlistInfos stays.
void ClearCustomerData();
