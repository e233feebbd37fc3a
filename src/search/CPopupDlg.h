#pragma once

#include "app/CVezDialog.h"
#include "search/ContactCard.h"

#include <QPixmap>

class QLabel;
class QPushButton;

// The acquaintance card (page 10): photo, name, company, three telephone numbers with a call
// button each, e-mail address with a mail button, postal address and the button back.
class CPopupDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 139;

    enum ControlId {
        IdPhoto = 1110,
        IdName = 1036,
        IdCompany = 1031,
        IdMobile = 1106,
        IdOffice = 1107,
        IdHome = 1108,
        IdCallMobile = 1109,
        IdCallOffice = 1089,
        IdCallHome = 1090,
        IdEmail = 1033,
        IdMail = 1091,
        IdAddress = 1032,
        IdOk = 1028,
    };

    CPopupDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    // Keeps the card's values (and a copy of its photo) and shows them.
    void setCard(const ContactCard& card);
    const ContactCard& card() const { return shown; }
    const QImage& photo() const { return shownPhoto; }
    // What the photo control shows: the photo, or the placeholder picture.
    QPixmap shownPicture() const;

    void Refresh(int timerId) override;

protected:
    void OnInitDialog() override;
    void OnCommand(int command) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    QPushButton* addButton(int id, const QString& text);
    void showValues();
    void layOut();
    int placeRow(int textId, int buttonId, int top);
    void fitTexts();
    int scaled(int pixels) const;

    ContactCard shown;
    QImage shownPhoto;
    QLabel* photoControl = nullptr;
};
