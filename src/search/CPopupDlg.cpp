#include "search/CPopupDlg.h"

#include "app/PageTitle.h"

CPopupDlg::CPopupDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CPopupDlg"));
}

void CPopupDlg::OnInitDialog() {
    new PageTitle(QStringLiteral("상세정보보기"), this);
}

void CPopupDlg::setCard(const ContactCard& card) {
    shown = card;
    shownPhoto = card.photo != nullptr ? *card.photo : QImage();
    shown.photo = &shownPhoto;
}
