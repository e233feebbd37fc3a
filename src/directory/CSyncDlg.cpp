#include "directory/CSyncDlg.h"

#include "app/PageTitle.h"

CSyncDlg::CSyncDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSyncDlg"));
}

void CSyncDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("주소록 가져오기"), this);
}
