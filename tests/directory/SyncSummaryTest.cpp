/*
 * Checks that SyncSummary, fed one ContactSyncOutcome at a time through add, counts placed and
 * unplaced contacts and renders them as lines of text. As the expected text shows, an outcome with
 * an Unplaced reason is counted as not placed even when its result is Stored, and the not-placed
 * contacts are broken down by reason. After clear, both counts return to zero and only the two
 * total lines remain.
 */
#include "directory/SyncSummary.h"

#include <gtest/gtest.h>

namespace {
// Builds an outcome with only the two fields these checks read. unplaced defaults to Placed, so a
// bare result such as Matched counts as a placed contact.
ContactSyncOutcome outcome(ContactSyncOutcome::Result result,
                           ContactSyncOutcome::Unplaced unplaced = ContactSyncOutcome::Placed) {
    ContactSyncOutcome made;
    made.result = result;
    made.unplaced = unplaced;
    return made;
}
} // namespace

TEST(SyncSummary, CountsThePlacedAndTellsWhyTheOthersAreNot) {
    SyncSummary summary;
    // Seven outcomes: two placed and five not placed. The Stored row with AddressNotFound is not
    // placed, and the NotFound row has no reason but still gets its own breakdown line.
    const ContactSyncOutcome outcomes[] = {
        outcome(ContactSyncOutcome::Matched),
        outcome(ContactSyncOutcome::Stored),
        outcome(ContactSyncOutcome::Stored, ContactSyncOutcome::AddressNotFound), // no point
        outcome(ContactSyncOutcome::GeocodeFailed, ContactSyncOutcome::AddressNotFound),
        outcome(ContactSyncOutcome::GeocodeFailed, ContactSyncOutcome::GeocodingFailed),
        outcome(ContactSyncOutcome::NoAddress, ContactSyncOutcome::NoAddressGiven),
        outcome(ContactSyncOutcome::NotFound),
    };
    for (const ContactSyncOutcome& each : outcomes)
        summary.add(each);
    EXPECT_EQ(summary.placed(), 2);
    EXPECT_EQ(summary.notPlaced(), 5);
    // The breakdown lines come in a fixed order, each with its count: 1 no address, 2 address not
    // found (the Stored row and the first GeocodeFailed row), 1 service failure and 1 NotFound.
    EXPECT_EQ(summary.text(), QString::fromUtf8("지도에 표시한 지인: 2명\n"
                                                "위치를 찾지 못한 지인: 5명\n"
                                                " - 주소 없음: 1명\n"
                                                " - 주소를 찾지 못함: 2명\n"
                                                " - 서비스 응답 없음: 1명\n"
                                                " - 주소록에서 읽지 못함: 1명"));
    // Breakdown lines with a zero count are not printed, so a cleared summary shows only the two
    // totals.
    summary.clear();
    EXPECT_EQ(summary.text(),
              QString::fromUtf8("지도에 표시한 지인: 0명\n위치를 찾지 못한 지인: 0명"));
}
