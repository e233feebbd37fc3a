#include "directory/CSyncInitDlg.h"

#include "app/PageTitle.h"

CSyncInitDlg::CSyncInitDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSyncInitDlg"));
}

void CSyncInitDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("주소록 가져오기"), this);
}
