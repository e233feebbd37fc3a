/*
 * Shows a search's results as a five-column list over the search page and opens a row's details on
 * request. showResults keeps the rows in found and refills the list in the same order, so a list
 * row's index is also its index in found. A double tap looks up the row's contact card and lays a
 * CPopupDlg over the middle of the panel. A tap in the sketch-map column sends the row's position
 * to the parent, and the card's own button comes back here as MsgClosePage, which closes the card.
 */
#include "search/CSearchPopup.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/AddressBook.h"
#include "search/CPopupDlg.h"
#include "search/ContactCardLookup.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr int ButtonGap = 10;
constexpr int ButtonBottom = 5;
constexpr int ButtonShrink = 5;
const QString MapCellText = QStringLiteral("보기");
} // namespace

CSearchPopup::CSearchPopup(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSearchPopup"));
    // The panel lies over the search page, so it paints its own background instead of letting the
    // page show through.
    setAutoFillBackground(true);
}

CSearchPopup::~CSearchPopup() = default;

void CSearchPopup::OnInitDialog() {
    list = DialogControl::add(this, IdList, new QTreeWidget);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels({QStringLiteral("번호"), QStringLiteral("이름"), QStringLiteral("거리"),
                           QStringLiteral("방향"), QStringLiteral("약도")});
    list->header()->setDefaultAlignment(Qt::AlignLeft);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->header()->setStretchLastSection(false);
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openRow(list->indexOfTopLevelItem(item)); });
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        // Only a tap in the sketch-map column acts; a single tap elsewhere on a row does nothing.
        if (column == ColumnMap)
            showRowOnMap(list->indexOfTopLevelItem(item));
    });
    confirm = DialogControl::add(this, IdConfirm, new QPushButton(QStringLiteral("확인")));
    connect(confirm, &QPushButton::clicked, this, [this] { DestroyWindow(); });
    layOut();
}

void CSearchPopup::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

// The list above, "확인" centred below it; five columns of equal width.
void CSearchPopup::layOut() {
    if (list == nullptr)
        return;
    const int w = width();
    const int h = height();
    // The button's own size once, so that each layout does not make it narrower again.
    const QSize button(w / 3 - ButtonShrink, confirm->sizeHint().height());
    list->setGeometry(0, 0, w, h - button.height() - ButtonGap);
    confirm->setGeometry((w - button.width()) / 2, h - ButtonBottom - button.height(),
                         button.width(), button.height());
    // For example a 240 by 320 panel gives a button 75 wide at x 82, and five columns of (240 - 4)
    // / 5 = 47 each.
    for (int column = 0; column < ColumnCount; ++column)
        list->setColumnWidth(column, (list->width() - 4) / ColumnCount);
}

void CSearchPopup::showResults(std::vector<AcquaintanceRow> rows) {
    found = std::move(rows);
    fillList();
}

void CSearchPopup::fillList() {
    list->clear();
    for (const AcquaintanceRow& row : found) {
        list->addTopLevelItem(
            new QTreeWidgetItem({QString::number(row.id), row.name, row.distanceText, row.direction,
                                 row.hasPosition() ? MapCellText : QString()}));
    }
}

void CSearchPopup::openRow(int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    if (item == nullptr || addressBook == nullptr)
        return;
    // The identifier is read back from the row's number, as the list shows it.
    const int32_t id = item->text(ColumnNumber).toInt();
    // Each opened card replaces the previous one, which the unique_ptr destroys. The card is inset
    // a tenth of the panel on every side: a 240 by 320 panel places it at 24, 32 with a size of
    // 192 by 256.
    LookupContactCard(*addressBook, id, [this](const ContactCard& values) {
        popupDlg = std::make_unique<CPopupDlg>(addressBook, gpsReceiver);
        popupDlg->Create(this);
        popupDlg->setAutoFillBackground(true);
        popupDlg->setGeometry(width() / 10, height() / 10, width() - 2 * (width() / 10),
                              height() - 2 * (height() / 10));
        popupDlg->raise();
        popupDlg->setCard(values);
        popupDlg->Refresh(0);
        popupDlg->show();
    });
}

void CSearchPopup::showRowOnMap(int row) {
    if (row < 0 || row >= static_cast<int>(found.size()))
        return;
    const AcquaintanceRow& place = found[static_cast<size_t>(row)];
    if (!place.hasPosition())
        return;
    // centre lives on this stack frame, so the address passed in wParam is valid only while
    // sendMessage runs.
    ReferencePoint centre{place.latitude, place.longitude};
    sendMessage(parent(), MsgShowPlace, reinterpret_cast<uintptr_t>(&centre), 0);
}

intptr_t CSearchPopup::handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == MsgClosePage) { // the embedded card's "확인"
        closeCard();
        return 0;
    }
    return CVezDialog::handleMessage(message, wParam, lParam);
}

void CSearchPopup::closeCard() {
    // The unique_ptr is not reset here, so card() still returns the object.
    if (popupDlg != nullptr)
        popupDlg->DestroyWindow();
}
