#include "search/CDetailInfoPopup.h"

#include "app/PageTitle.h"

CDetailInfoPopup::CDetailInfoPopup(AddressBook* addressBook, GpsReceiver* gpsReceiver,
                                   QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CDetailInfoPopup"));
}

void CDetailInfoPopup::OnInitDialog() {
    new PageTitle(QStringLiteral("상세정보보기"), this);
}
