/*
 * CurrentService's StandIn for IMemberReaders: LegacyMemberReaders owned by the current session.
 */
#include "legacy/IMemberReaders.h"

#include "legacy/LegacyMemberReaders.h"

template <>
IMemberReaders& CurrentService<IMemberReaders>::StandIn() {
    return SessionServices::Current().Own<LegacyMemberReaders>();
}
