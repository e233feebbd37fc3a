#include "gps/CGPSInfoDlg.h"

#include "app/PageTitle.h"

CGPSInfoDlg::CGPSInfoDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CGPSInfoDlg"));
}

void CGPSInfoDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("GPS 정보 보기"), this);
}
