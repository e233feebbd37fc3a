#include "search/CSearchVezDlg.h"

#include "app/PageTitle.h"

CSearchVezDlg::CSearchVezDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSearchVezDlg"));
}

void CSearchVezDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("통합검색"), this);
}
