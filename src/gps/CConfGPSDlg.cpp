#include "gps/CConfGPSDlg.h"

#include "app/PageTitle.h"

CConfGPSDlg::CConfGPSDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CConfGPSDlg"));
}

void CConfGPSDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("GPS 설정"), this);
}
