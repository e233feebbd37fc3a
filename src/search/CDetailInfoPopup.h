#pragma once

#include "app/CVezDialog.h"
#include "search/DetailInfoLayout.h"
#include "search/PoiDetail.h"

#include <QImage>

class QLabel;

// The business card (page 11): thumbnail, name, telephone, category, rating as stars, address,
// distance from the searched place, homepage and comment. A tap on the homepage opens it in the
// browser, a tap on the address closes the card.
class CDetailInfoPopup : public CVezDialog {
public:
    static constexpr int TemplateId = 229;

    enum ControlId {
        IdClose = 1,
        IdName = 1036,
        IdAddress = 1032,
        IdComment = 1034,
        IdCategory = 1134,
        IdTelephone = 1141,
    };
    static constexpr int StarSide = 18;
    static constexpr int StarCount = 5;
    static constexpr int LabelWeight = 300;
    static constexpr int TitleWeight = 900;
    static constexpr const char* FaceName = "Bold";
    static constexpr const char* FromText = "(으)로부터";

    CDetailInfoPopup(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    // Keeps its own copy of the business's values and shows them.
    void setDetail(const PoiDetail& detail);
    const PoiDetail& detail() const { return shown; }
    const DetailInfoLayout& layout() const { return boxes; }

    void Refresh(int timerId) override;
    // 0x591: the second parameter is the address of the QImage that holds the thumbnail.
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Empties homepage and telephone and goes back to the page before.
    void closeCard();
    // The card's fonts: face "Bold", which the program's Hangul font stands in for.
    static QFont cardFont(int height, int weight, bool underline = false);

protected:
    void OnInitDialog() override;
    void OnDestroy() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct DisplayCopies {
        QString name;
        QString address;
        QString telephone;
        QString homepage;
        QString comment;
        QString category;
    };

    void createControls();
    void showValues();
    void layOut();
    void paintLabels(QPainter& painter) const;
    void paintHomepage(QPainter& painter) const;
    void paintStars(QPainter& painter) const;
    void paintDistance(QPainter& painter) const;
    void emptyHomepageAndTelephone();

    PoiDetail shown;
    DisplayCopies display;
    QImage thumbnail;
    bool thumbnailShown = false;
    DetailInfoLayout boxes;
};
