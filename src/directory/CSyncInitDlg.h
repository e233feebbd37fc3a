#pragma once

#include "app/CVezDialog.h"

class QLabel;
class QPushButton;

// The address-book sync introduction (page 5): asks before the first pass.
class CSyncInitDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 205;
    enum Control { IdPicture = 1096, IdText = 1097, IdNext = 1091, IdCancel = 2 };
    static constexpr int PictureTop = 40;
    static constexpr int TextGap = 70;   // from the picture's height to the text's top
    static constexpr int ButtonGap = 10; // between the text and the buttons

    CSyncInitDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QLabel* picture = nullptr;
    QLabel* text = nullptr;
    QPushButton* next = nullptr;
    QPushButton* cancel = nullptr;
};
