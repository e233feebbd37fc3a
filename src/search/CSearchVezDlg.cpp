/*
 * Takes a search text and its kind, searches the acquaintance index loaded when the page is shown,
 * and lays a fresh result panel over the whole page. OnOK rejects an empty text with a message
 * box; otherwise it replaces any earlier panel and fills it from search.find, measuring from
 * ReferencePoint::current. The panel's requests to show a place come through handleMessage and go
 * on to the parent unchanged.
 */
#include "search/CSearchVezDlg.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/AddressBook.h"
#include "platform/MessageBox.h"
#include "search/CSearchPopup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int Margin = 5;
} // namespace

CSearchVezDlg::CSearchVezDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSearchVezDlg"));
}

CSearchVezDlg::~CSearchVezDlg() = default;

void CSearchVezDlg::OnInitDialog() {
    DialogControl::addTitle(this, QStringLiteral("통합검색"))->setAlignment(Qt::AlignCenter);
    searchText = DialogControl::add(this, IdText, new QLineEdit);
    searchKind = DialogControl::add(this, IdKind, new QComboBox);
    searchKind->addItems({QStringLiteral("이름"), QStringLiteral("주소")});
    // The combo's item order, name then address, is the index that OnOK casts back to
    // AcquaintanceSearch::Kind.
    searchKind->setCurrentIndex(AcquaintanceSearch::ByName);
    auto* ok = DialogControl::add(this, IdOk, new QPushButton(QStringLiteral("확인")));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(searchText, &QLineEdit::returnPressed, this, [this] { OnOK(); });
    layOut();
}

void CSearchVezDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

// The title, then the text with its kind beside it, "확인" centred below.
void CSearchVezDlg::layOut() {
    if (searchText == nullptr)
        return;
    const int w = width();
    const int line = searchText->sizeHint().height();
    const int kindWidth = w / 4;
    DialogControl::place(this, DialogControl::TitleId, {0, Margin, w, line});
    // For example at 240 wide the text box runs from 5 to 170 and the kind from 175 to 235. One
    // empty line is left under the title, and the button is 80 wide at x 80.
    const int top = 2 * line + Margin;
    DialogControl::place(this, IdText, {Margin, top, w - kindWidth - 3 * Margin, line});
    DialogControl::place(this, IdKind, {w - kindWidth - Margin, top, kindWidth, line});
    DialogControl::place(this, IdOk, {(w - w / 3) / 2, top + 2 * line, w / 3, line + line / 3});
}

void CSearchVezDlg::showEvent(QShowEvent* event) {
    CVezDialog::showEvent(event);
    if (addressBook != nullptr)
        acquaintances.load(addressBook->directoryStore());
    if (searchText != nullptr) {
        searchText->selectAll();
        searchText->setFocus();
    }
}

void CSearchVezDlg::hideEvent(QHideEvent* event) {
    CVezDialog::hideEvent(event);
    // A child widget keeps its own shown state, so without this the panel would reappear over the
    // form when the page is shown again.
    if (searchPopup)
        searchPopup->hide();
}

void CSearchVezDlg::OnOK() {
    const auto kind = static_cast<AcquaintanceSearch::Kind>(searchKind->currentIndex());
    const QString text = searchText->text();
    if (text.isEmpty()) {
        MessageBox::show(this,
                         kind == AcquaintanceSearch::ByName ? QStringLiteral("이름을 입력하세요")
                                                            : QStringLiteral("주소를 입력하세요"),
                         QStringLiteral("ERROR"));
        return;
    }
    // Replacing the unique_ptr destroys any earlier panel before the new one covers the page.
    searchPopup = std::make_unique<CSearchPopup>(addressBook, gpsReceiver);
    searchPopup->Create(this);
    searchPopup->setGeometry(rect());
    searchPopup->raise();
    searchPopup->show();
    searchPopup->showResults(
        search.find(text, kind, ReferencePoint::current(gpsReceiver, handSet)));
}

intptr_t CSearchVezDlg::handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == MsgShowPlace)
        return sendMessage(parent(), message, wParam, lParam);
    return CVezDialog::handleMessage(message, wParam, lParam);
}
