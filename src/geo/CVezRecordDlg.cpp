#include "geo/CVezRecordDlg.h"

#include "app/PageTitle.h"

CVezRecordDlg::CVezRecordDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CVezRecordDlg"));
}

void CVezRecordDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("현재위치저장"), this);
}
