#pragma once

#include "app/CVezDialog.h"
#include "search/ContactCard.h"

// The acquaintance card (page 10).
class CPopupDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 139;

    CPopupDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    // Keeps the card's values (and a copy of its photo) for display.
    void setCard(const ContactCard& card);
    const ContactCard& card() const { return shown; }
    const QImage& photo() const { return shownPhoto; }

protected:
    void OnInitDialog() override;

private:
    ContactCard shown;
    QImage shownPhoto;
};
