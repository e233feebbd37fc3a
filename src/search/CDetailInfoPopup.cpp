/*
 * Shows one business's details as a card. Five labels hold the name, telephone, category, address
 * and comment; the fixed labels, homepage, stars, distance line, thumbnail and pictures are
 * painted directly. setDetail stores the values, and showValues pushes them into the labels once
 * OnInitDialog has created them. layOut recomputes every box from DetailInfoLayout on resize and
 * on Refresh, and mouseReleaseEvent checks taps against those same boxes. The thumbnail arrives
 * later through handleMessage.
 */
#include "search/CDetailInfoPopup.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "map/PictureCache.h"
#include "map/PictureIds.h"
#include "platform/ShellLauncher.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
const QColor LabelGrey(150, 150, 150);
const QColor HomepageBlue(0, 0, 255);
const QColor DistanceRed(255, 0, 0);
constexpr int ThumbnailCorner = 10;
constexpr int CloseMargin = 5;

const char* const LabelTexts[] = {"분류", "평점", "주소", "거리", "홈페이지", "상세정보"};

// Picks the high- or normal-density picture set to match the screen, for every picture the card
// draws.
PictureCache::Density density() {
    return CVezDialog::IsHighResolutionScreen() ? PictureCache::Density::High
                                                : PictureCache::Density::Normal;
}

void drawPicture(QPainter& painter, const QRect& box, int id) {
    painter.drawImage(box, PictureCache::png(id, density()));
}
} // namespace

CDetailInfoPopup::CDetailInfoPopup(AddressBook* addressBook, GpsReceiver* gpsReceiver,
                                   QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CDetailInfoPopup"));
}

void CDetailInfoPopup::OnInitDialog() {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    createControls();
    showValues();
}

void CDetailInfoPopup::createControls() {
    // The card handles all taps itself, so each of the five labels is transparent to the mouse,
    // not only the address.
    for (int id : {IdName, IdTelephone, IdCategory, IdAddress, IdComment}) {
        auto* text = DialogControl::add(this, id, new QLabel);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Taps on the address fall through to the card.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* closeButton = DialogControl::add(this, IdClose, new QPushButton(QStringLiteral("닫기")));
    connect(closeButton, &QPushButton::clicked, this, [this] { closeCard(); });
}

QFont CDetailInfoPopup::cardFont(int height, int weight, bool underline) {
    // There is no face of that name: the Hangul font of the program stands in.
    QFont font;
    // FaceName is listed first and the application font's family second, so Qt falls back to the
    // latter. Weights are cast straight to QFont::Weight, where 300 is Light and 900 is Black.
    font.setFamilies({QLatin1String(FaceName), QGuiApplication::font().family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    font.setWeight(QFont::Weight(weight));
    font.setUnderline(underline);
    return font;
}

void CDetailInfoPopup::setDetail(const PoiDetail& detail) {
    shown = detail;
    // display is kept apart from shown, so closeCard can empty homepage and telephone while shown
    // keeps the full record for detail().
    display = {detail.name,     detail.address, detail.telephone,
               detail.homepage, detail.comment, detail.category};
    // A thumbnail belongs to the business it was delivered for.
    thumbnail = QImage();
    // Even when the business has a thumbnail, nothing is drawn until handleMessage supplies the
    // image.
    thumbnailShown = detail.hasThumbnail == 1;
    showValues();
}

void CDetailInfoPopup::showValues() {
    // Before OnInitDialog has created the labels, the values are only stored; OnInitDialog calls
    // this again to show them.
    if (DialogControl::find(this, IdName) == nullptr)
        return;
    QLabel* telephone = DialogControl::find<QLabel>(this, IdTelephone);
    telephone->setText(display.telephone);
    // An empty telephone hides its label; paintEvent and mouseReleaseEvent skip the telephone
    // picture on the same condition.
    telephone->setVisible(!display.telephone.isEmpty());
    DialogControl::find<QLabel>(this, IdName)->setText(display.name);
    DialogControl::find<QLabel>(this, IdAddress)->setText(display.address);
    DialogControl::find<QLabel>(this, IdCategory)->setText(display.category);
    DialogControl::find<QLabel>(this, IdComment)->setText(display.comment);
    update();
}

void CDetailInfoPopup::Refresh(int) {
    layOut();
    update();
}

void CDetailInfoPopup::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

void CDetailInfoPopup::layOut() {
    // The boxes are computed even without controls, because painting and tap handling read them.
    boxes = DetailInfoLayout::forCard(IsHighResolutionScreen(), width(), height());
    if (DialogControl::find(this, IdName) == nullptr)
        return;
    const QFont text = cardFont(boxes.textFontHeight, LabelWeight);
    // A wrapped text may run on down to the next row; its box stays where taps are taken.
    const auto downTo = [](QRect box, int bottom) {
        // Example: a box ending at 100 with the next row at 140 is stretched to 139; a box already
        // past the next row is never shrunk.
        box.setBottom(std::max(box.bottom(), bottom - 1));
        return box;
    };
    const std::pair<int, QRect> controls[] = {
        {IdCategory, downTo(boxes.category, boxes.stars.y())},
        {IdAddress, downTo(boxes.address, boxes.distance.top())},
        {IdComment, downTo(boxes.comment, height())}};
    for (const auto& [id, box] : controls) {
        DialogControl::place(this, id, box);
        DialogControl::find(this, id)->setFont(text);
    }
    DialogControl::place(this, IdName, boxes.name);
    DialogControl::find(this, IdName)->setFont(cardFont(boxes.nameFontHeight, TitleWeight));
    DialogControl::place(this, IdTelephone, boxes.telephone);
    DialogControl::find(this, IdTelephone)
        ->setFont(cardFont(boxes.telephoneFontHeight, TitleWeight));
    // The rating row has room right of its stars in both layouts.
    QWidget* closeButton = DialogControl::find(this, IdClose);
    const QSize hint = closeButton->sizeHint();
    const int starsEnd = boxes.stars.x() + StarCount * StarSide + CloseMargin;
    // Example: stars at x 80 end at 80 + 5 × 18 + 5 = 175. On a 480-wide card with a 60-wide hint
    // the right-aligned left is 415, which wins, giving a 60-wide button centred on the star row.
    const int closeLeft = std::max(starsEnd, width() - hint.width() - CloseMargin);
    closeButton->setGeometry(closeLeft, boxes.stars.y() + StarSide / 2 - hint.height() / 2,
                             width() - CloseMargin - closeLeft, hint.height());
}

void CDetailInfoPopup::paintEvent(QPaintEvent*) {
    // Later drawings cover earlier ones, so the badge at the top is painted last.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintLabels(painter);
    paintHomepage(painter);
    if (thumbnailShown && !thumbnail.isNull())
        painter.drawImage(
            QRect(ThumbnailCorner, ThumbnailCorner, boxes.thumbnailSide, boxes.thumbnailSide),
            thumbnail);
    if (!display.telephone.isEmpty())
        drawPicture(painter, boxes.telephonePicture, PictureId::Telephone);
    paintStars(painter);
    paintDistance(painter);
    drawPicture(painter, boxes.topImage, PictureId::BusinessBadge);
}

void CDetailInfoPopup::paintLabels(QPainter& painter) const {
    painter.setFont(cardFont(boxes.textFontHeight, LabelWeight));
    painter.setPen(LabelGrey);
    for (int i = 0; i < DetailInfoLayout::LabelCount; ++i)
        painter.drawText(boxes.labels[i], Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromUtf8(LabelTexts[i]));
}

void CDetailInfoPopup::paintHomepage(QPainter& painter) const {
    painter.setFont(cardFont(boxes.textFontHeight, LabelWeight, true));
    painter.setPen(HomepageBlue);
    painter.drawText(boxes.homepage, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     display.homepage);
}

// The first `rating` stars full, the rest empty; a rating outside 0 to 5 draws none.
void CDetailInfoPopup::paintStars(QPainter& painter) const {
    if (shown.rating < 0 || shown.rating > StarCount)
        return;
    // Example: a rating of 3 draws stars 0 to 2 full and stars 3 and 4 empty, each StarSide wide,
    // in a row starting at boxes.stars.
    for (int i = 0; i < StarCount; ++i) {
        const QRect star(boxes.stars + QPoint(i * StarSide, 0), QSize(StarSide, StarSide));
        const int id = i < shown.rating ? PictureId::FullStar : PictureId::EmptyStar;
        painter.drawImage(star, PictureCache::keyed(id, PictureKey::Black, density()));
    }
}

// "<query>(으)로부터" in black, the distance in red right after it.
void CDetailInfoPopup::paintDistance(QPainter& painter) const {
    if (shown.locationQuery.isEmpty() || shown.distance.isEmpty())
        return;
    painter.setFont(cardFont(boxes.textFontHeight, LabelWeight));
    const QString from = shown.locationQuery + QString::fromUtf8(FromText);
    // The prefix is measured with the font just set, so the red distance starts exactly where the
    // black text ends.
    const int fromWidth = painter.fontMetrics().horizontalAdvance(from);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.setPen(Qt::black);
    painter.drawText(boxes.distance, flags, from);
    painter.setPen(DistanceRed);
    painter.drawText(boxes.distance.adjusted(fromWidth, 0, 0, 0), flags, shown.distance);
}

void CDetailInfoPopup::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Taps are checked in this order: telephone picture, address, homepage. An empty field takes
    // no taps, and after closeCard that includes homepage and telephone.
    if (!display.telephone.isEmpty() && boxes.telephonePicture.contains(point)) {
        ShellLauncher::dial(display.telephone);
    } else if (!display.address.isEmpty() && boxes.address.contains(point)) {
        closeCard();
    } else if (!display.homepage.isEmpty() && boxes.homepage.contains(point)) {
        ShellLauncher::openBrowser(display.homepage);
    }
}

void CDetailInfoPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)
        closeCard();
    else
        CVezDialog::keyPressEvent(event);
}

intptr_t CDetailInfoPopup::handleMessage(uint32_t message, uintptr_t, intptr_t lParam) {
    if (message == MsgPopupThumbnailReady && lParam != 0) {
        // The image is copied at once, because under the blocking sendMessage the sender's QImage
        // is valid only while this runs. This also turns thumbnailShown on, whatever setDetail
        // decided; every message answers 0.
        thumbnail = *reinterpret_cast<const QImage*>(lParam);
        thumbnailShown = true;
        update();
    }
    return 0;
}

void CDetailInfoPopup::closeCard() {
    emptyHomepageAndTelephone();
    // The request goes to parent(), which acts on MsgClosePage only if it is also a
    // MessageHandler.
    sendMessage(parent(), MsgClosePage, 0, 0);
}

// The window goes with its owner, which is not told.
void CDetailInfoPopup::OnDestroy() {
    emptyHomepageAndTelephone();
}

void CDetailInfoPopup::emptyHomepageAndTelephone() {
    display.homepage.clear();
    display.telephone.clear();
}
