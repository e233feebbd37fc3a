#include "directory/CSyncMethodDlg.h"

#include "app/PageTitle.h"

CSyncMethodDlg::CSyncMethodDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSyncMethodDlg"));
}

void CSyncMethodDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("주소록 가져오기"), this);
}
