/*
 * Tallies each contact outcome into one counter and renders the totals as the message shown after
 * a pass.
 */
#include "directory/SyncSummary.h"

void SyncSummary::add(const ContactSyncOutcome& outcome) {
    // A contact that could not be read counts only as vanished, whatever its unplaced field says.
    if (outcome.result == ContactSyncOutcome::NotFound) {
        ++vanished;
        return;
    }
    switch (outcome.unplaced) {
    case ContactSyncOutcome::Placed:
        ++placedCount;
        break;
    case ContactSyncOutcome::NoAddressGiven:
        ++withoutAddress;
        break;
    case ContactSyncOutcome::AddressNotFound:
        ++addressUnknown;
        break;
    case ContactSyncOutcome::GeocodingFailed:
        ++unreachable;
        break;
    }
}

QString SyncSummary::text() const {
    QString text = QStringLiteral("지도에 표시한 지인: %1명\n위치를 찾지 못한 지인: %2명")
                       .arg(placedCount)
                       .arg(notPlaced());
    const std::pair<int, const char*> reasons[] = {{withoutAddress, "주소 없음"},
                                                   {addressUnknown, "주소를 찾지 못함"},
                                                   {unreachable, "서비스 응답 없음"},
                                                   {vanished, "주소록에서 읽지 못함"}};
    // With 7 placed and 2 without address, the text is the two totals and then only " - 주소 없음:
    // 2명"; the reasons keep this fixed order.
    for (const auto& [count, reason] : reasons) {
        if (count > 0)
            text += QStringLiteral("\n - %1: %2명").arg(QString::fromUtf8(reason)).arg(count);
    }
    return text;
}
