#include "gps/CConfViewDlg.h"

#include "app/PageTitle.h"

CConfViewDlg::CConfViewDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CConfViewDlg"));
}

void CConfViewDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("화면 설정"), this);
}
