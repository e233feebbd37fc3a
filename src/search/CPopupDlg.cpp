#include "search/CPopupDlg.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "app/ProgramResources.h"
#include "map/PictureIds.h"
#include "platform/ShellLauncher.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int Margin = 5;
constexpr int PhotoSide = 50;
constexpr int ButtonWidth = 50;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 20;
constexpr int NameGap = 15;
constexpr int NameTop = 10;
constexpr int CompanyTop = 30;

struct Row {
    int text;
    int button;
};
constexpr Row Rows[] = {{CPopupDlg::IdMobile, CPopupDlg::IdCallMobile},
                        {CPopupDlg::IdOffice, CPopupDlg::IdCallOffice},
                        {CPopupDlg::IdHome, CPopupDlg::IdCallHome},
                        {CPopupDlg::IdEmail, CPopupDlg::IdMail}};
} // namespace

CPopupDlg::CPopupDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CPopupDlg"));
}

void CPopupDlg::OnInitDialog() {
    createControls();
    showValues();
}

void CPopupDlg::createControls() {
    photoControl = DialogControl::add(this, IdPhoto, new QLabel);
    for (int id : {IdName, IdCompany, IdMobile, IdOffice, IdHome, IdEmail, IdAddress}) {
        auto* text = DialogControl::add(this, id, new QLabel);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QLabel* name = DialogControl::find<QLabel>(this, IdName);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    DialogControl::find<QLabel>(this, IdAddress)->setWordWrap(true);
    for (int id : {IdCallMobile, IdCallOffice, IdCallHome})
        addButton(id, QStringLiteral("전화"));
    addButton(IdMail, QStringLiteral("메일"));
    addButton(IdOk, QStringLiteral("확인"));
}

QPushButton* CPopupDlg::addButton(int id, const QString& text) {
    auto* button = DialogControl::add(this, id, new QPushButton(text));
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

void CPopupDlg::setCard(const ContactCard& card) {
    shown = card;
    shownPhoto = card.photo != nullptr ? *card.photo : QImage();
    shown.photo = &shownPhoto;
    showValues();
}

void CPopupDlg::Refresh(int) {
    layOut();
    update();
}

QPixmap CPopupDlg::shownPicture() const {
    if (shownPhoto.isNull())
        return ProgramResources::picture(PictureId::PhotoPlaceholder);
    // The photo is a thumbnail for the handheld's screen; the dense screen shows it as large.
    const QPixmap photo = QPixmap::fromImage(shownPhoto);
    return scaled(1) == 1 ? photo : photo.scaled(photo.size() * scaled(1));
}

void CPopupDlg::showValues() {
    if (photoControl == nullptr)
        return;
    DialogControl::find<QLabel>(this, IdAddress)->setText(shown.address);
    // A button beside an empty number has nothing to call.
    DialogControl::find(this, IdCallMobile)->setEnabled(!shown.mobile.isEmpty());
    DialogControl::find(this, IdCallOffice)->setEnabled(!shown.office.isEmpty());
    DialogControl::find(this, IdCallHome)->setEnabled(!shown.home.isEmpty());
    photoControl->setPixmap(shownPicture());
    layOut();
}

void CPopupDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

// Photo top left, name and company beside it, then the rows of numbers and e-mail with their
// buttons, the address and the button back; every text ends where the buttons' column begins.
void CPopupDlg::layOut() {
    if (photoControl == nullptr)
        return;
    // The photo's place keeps the placeholder's size even while there is no picture at all.
    const QPixmap picture = photoControl->pixmap();
    const QSize photo =
        picture.isNull() ? QSize(scaled(PhotoSide), scaled(PhotoSide)) : picture.size();
    photoControl->setGeometry(QRect(QPoint(scaled(Margin), scaled(Margin)), photo));
    const int nameLeft = photo.width() + scaled(NameGap);
    const int nameWidth = std::max(width() - nameLeft - scaled(Margin), 0);
    const int line = fontMetrics().height();
    DialogControl::place(this, IdName, {nameLeft, scaled(NameTop), nameWidth, line});
    DialogControl::place(this, IdCompany, {nameLeft, scaled(CompanyTop), nameWidth, line});
    int top = photo.height() + scaled(Margin);
    for (const Row& row : Rows)
        top = placeRow(row.text, row.button, top);
    fitTexts();
    QWidget* address = DialogControl::find(this, IdAddress);
    const int addressWidth = width() - 2 * scaled(Margin);
    const int addressHeight = address->heightForWidth(addressWidth);
    address->setGeometry(scaled(Margin), top, addressWidth, std::max(addressHeight, line));
    top += std::max(addressHeight, line);
    QWidget* ok = DialogControl::find(this, IdOk);
    const QSize okSize(std::max(ok->sizeHint().width(), scaled(2 * ButtonWidth)),
                       ok->sizeHint().height());
    ok->setGeometry(QRect(QPoint((width() - okSize.width()) / 2, top), okSize));
}

// One text at the left edge, its button the gap after the text's width and flush with the right
// margin; answers where the next row starts.
int CPopupDlg::placeRow(int textId, int buttonId, int top) {
    const int buttonWidth =
        std::max(scaled(ButtonWidth), DialogControl::find(this, buttonId)->sizeHint().width());
    const int textWidth =
        std::max(width() - 2 * scaled(Margin) - scaled(ButtonGap) - buttonWidth, 0);
    const int height = std::max(fontMetrics().height(), scaled(ButtonHeight));
    DialogControl::place(this, textId, {scaled(Margin), top, textWidth, height});
    DialogControl::place(this, buttonId,
                         {textWidth + scaled(ButtonGap), top, buttonWidth, scaled(ButtonHeight)});
    return top + height;
}

// One-line texts longer than their control end in an ellipsis; the whole text is its tooltip.
void CPopupDlg::fitTexts() {
    const std::pair<int, const QString*> texts[] = {
        {IdName, &shown.name},     {IdCompany, &shown.company}, {IdMobile, &shown.mobile},
        {IdOffice, &shown.office}, {IdHome, &shown.home},       {IdEmail, &shown.email}};
    for (const auto& [id, text] : texts) {
        auto* label = DialogControl::find<QLabel>(this, id);
        const QString fitted =
            label->fontMetrics().elidedText(*text, Qt::ElideRight, label->width());
        label->setText(fitted);
        label->setToolTip(fitted == *text ? QString() : *text);
    }
}

void CPopupDlg::OnCommand(int command) {
    switch (command) {
    case IdCallMobile:
        ShellLauncher::dial(shown.mobile);
        break;
    case IdCallOffice:
        ShellLauncher::dial(shown.office);
        break;
    case IdCallHome:
        ShellLauncher::dial(shown.home);
        break;
    case IdMail:
        ShellLauncher::openMail(shown.email);
        break;
    case IdOk:
        sendMessage(parent(), MsgClosePage, 0, 0);
        break;
    default:
        break;
    }
}

void CPopupDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)
        OnCommand(IdOk);
    else
        CVezDialog::keyPressEvent(event);
}

// The template's pixel figures are those of the handheld's screen; the dense screen doubles them.
int CPopupDlg::scaled(int pixels) const {
    return IsHighResolutionScreen() ? 2 * pixels : pixels;
}
