#pragma once

#include "app/CVezDialog.h"

class QLabel;
class QPushButton;

// The notice after an address-book sync that did not finish (page 6).
class CSyncMethodDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 175;
    enum Control { IdPicture = 1093, IdText = 1103, IdOk = 1098 };
    static constexpr int PictureTop = 40;
    static constexpr int TextGap = 60;   // from the picture's height to the text's top
    static constexpr int ButtonGap = 80; // from picture and text heights to the button's top

    CSyncMethodDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QLabel* picture = nullptr;
    QLabel* text = nullptr;
    QPushButton* ok = nullptr;
};
