/*
 * Builds the list page: two order buttons, a CHListBox of contacts and a retry button. fillList
 * reads the unplaced contacts once, adds the indexed acquaintances sorted by the settings' order,
 * and then adds the unplaced ones with their reason, keeping ids and texts parallel to the list's
 * rows. A tap on a row looks up that contact's card and sends it to the parent. The retry button
 * starts a SyncPass over the unplaced contacts only, and the list is refilled when the pass starts
 * and again when it finishes.
 */
#include "search/CVezListDlg.h"

#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "app/ProgramResources.h"
#include "directory/AddressBook.h"
#include "directory/SyncPass.h"
#include "directory/UnplacedContacts.h"
#include "map/PictureIds.h"
#include "search/ContactCardLookup.h"
#include "search/ContactPhotoElement.h"
#include "widgets/CHListBox.h"

#include <QFontMetrics>
#include <QPushButton>

namespace {
constexpr int Margin = 3;
constexpr int PhotoSide = 50;
constexpr int LineGap = 3;
const QString RetryText = QStringLiteral("다시 시도");
const QString RetryingText = QStringLiteral("다시 시도하는 중...");
} // namespace

CVezListDlg::CVezListDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CVezListDlg"));
}

CVezListDlg::~CVezListDlg() = default;

void CVezListDlg::OnInitDialog() {
    placeholder = ProgramResources::picture(PictureId::PhotoPlaceholder);
    createControls();
    layOut();
}

void CVezListDlg::createControls() {
    byDistance = DialogControl::add(this, IdByDistance, new QPushButton(QStringLiteral("거리순")));
    byName = DialogControl::add(this, IdByName, new QPushButton(QStringLiteral("이름순")));
    for (QPushButton* button : {byDistance, byName})
        button->setCheckable(true);
    connect(byDistance, &QPushButton::clicked, this, [this] { setSortOrder(ByDistance); });
    connect(byName, &QPushButton::clicked, this, [this] { setSortOrder(ByName); });
    listBox = DialogControl::add(this, IdList, new CHListBox);
    listBox->setItemHeight(itemHeight());
    listBox->setRowSpacing(2);
    listBox->setRowColours(QColor(255, 255, 200), QColor(235, 250, 255));
    // After the tap has been handled: the card that opens hides this page.
    connect(
        listBox, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { openRow(listBox->row(item)); }, Qt::QueuedConnection);
    retry = DialogControl::add(this, IdRetry, new QPushButton(RetryText));
    connect(retry, &QPushButton::clicked, this, [this] { retryUnplaced(); });
}

int CVezListDlg::nameHeight() {
    QFont bold = CHListBox::stockFont();
    bold.setBold(true);
    return QFontMetrics(bold).height();
}

int CVezListDlg::itemHeight() {
    const int lineHeight = CHListBox::BaseFontHeight + LineGap;
    // For example, with a base font 12 high and a bold name 14 high, lines are 15 apart. 14 + 30 =
    // 44 is less than the photo's 50, so each item is 50 + 6 = 56 high.
    return std::max(PhotoSide, nameHeight() + 2 * lineHeight) + 2 * Margin;
}

void CVezListDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

// The two orders side by side on top, the list below, "다시 시도" under it when needed.
void CVezListDlg::layOut() {
    if (listBox == nullptr)
        return;
    const int w = width();
    const int line = byDistance->sizeHint().height();
    // At 240 wide each button is 114 wide, one at x 3 and the other at x 123.
    DialogControl::place(this, IdByDistance, {Margin, Margin, w / 2 - 2 * Margin, line});
    DialogControl::place(this, IdByName, {w / 2 + Margin, Margin, w / 2 - 2 * Margin, line});
    const int listTop = line + 2 * Margin;
    // While retry is hidden the list runs to the bottom edge; otherwise it stops a line and a
    // margin short, and the button sits in that strip.
    const int retryHeight = retry->isHidden() ? 0 : line + Margin;
    DialogControl::place(this, IdList, {0, listTop, w, height() - listTop - retryHeight});
    DialogControl::place(this, IdRetry, {w / 4, height() - line - Margin / 2, w / 2, line});
}

void CVezListDlg::Refresh(int) {
    fillList();
}

void CVezListDlg::setSortOrder(int order) {
    // The choice is stored in the settings, so later fills, including Refresh, keep it.
    AppSettings::Instance().listSortOrder = order;
    fillList();
}

// The settings' order is checked; 2, the order before any choice, sorts by distance.
void CVezListDlg::showMarks() {
    const int order = AppSettings::Instance().listSortOrder;
    byDistance->setChecked(order == ByDistance);
    byName->setChecked(order == ByName);
}

void CVezListDlg::fillList() {
    if (listBox == nullptr)
        return;
    showMarks();
    listBox->clearRows();
    ids.clear();
    texts.clear();
    // Read once: the acquaintances leave out whom the unplaced rows list.
    const std::vector<UnplacedContacts::Contact> unplaced =
        addressBook != nullptr ? UnplacedContacts(addressBook->directoryStore()).list()
                               : std::vector<UnplacedContacts::Contact>{};
    addAcquaintances(unplaced);
    addUnplaced(unplaced);
    // Laid out again because filling may have shown or hidden the retry button.
    layOut();
}

void CVezListDlg::addAcquaintances(const std::vector<UnplacedContacts::Contact>& unplacedRows) {
    if (addressBook == nullptr)
        return;
    AcquaintanceIndex index;
    index.load(addressBook->directoryStore());
    // A contact without a position is listed once, among those the sync could not place.
    const QSet<uint32_t> unplaced = UnplacedContacts::idsOf(unplacedRows);
    const ReferencePoint from = ReferencePoint::current(gpsReceiver, handSet);
    std::vector<AcquaintanceRow> rows;
    for (const AcquaintanceIndex::Entry& entry : index.entries()) {
        // An entry without a position that is not among the unplaced rows still appears here,
        // measured from the reference point.
        if (entry.hasPosition() || !unplaced.contains(uint32_t(entry.id)))
            rows.push_back(AcquaintanceRow::of(entry, from));
    }
    if (AppSettings::Instance().listSortOrder == ByName)
        SortByName(rows);
    else
        SortByDistance(rows);
    for (const AcquaintanceRow& row : rows)
        addRow(row.id, row.name, {row.address, row.distanceText});
}

void CVezListDlg::addUnplaced(const std::vector<UnplacedContacts::Contact>& unplaced) {
    for (const UnplacedContacts::Contact& contact : unplaced) {
        addRow(contact.id, contact.name,
               {contact.address, UnplacedContacts::reasonText(contact.reason)});
    }
    // The button appears only when some contact is unplaced. While a pass runs it is disabled and
    // shows the running text.
    retry->setVisible(!unplaced.empty());
    retry->setEnabled(!isRetrying());
    retry->setText(isRetrying() ? RetryingText : RetryText);
}

// Photo on the left (the contact's, else the placeholder), the name in bold and two lines.
void CVezListDlg::addRow(int32_t id, const QString& name, const QStringList& lines) {
    const QImage photo = addressBook != nullptr ? LookupPhoto(*addressBook, id) : QImage();
    std::vector<ListElement> elements{
        ContactPhotoElement(QRect(Margin, Margin, PhotoSide, PhotoSide), photo, placeholder, id)};
    const QStringList markups =
        QStringList{QStringLiteral("<BOLD>%1</BOLD>").arg(CHListBox::plainText(name))} +
        QStringList{CHListBox::plainText(lines.value(0)), CHListBox::plainText(lines.value(1))};
    const int lineHeight = CHListBox::BaseFontHeight + LineGap;
    for (int i = 0; i < markups.size(); ++i) {
        ListElement text;
        text.left = PhotoSide + 2 * Margin;
        // Text tops follow the bold name: Margin for the name, Margin + nameHeight for the first
        // line, and one lineHeight lower for the second.
        text.top = i == 0 ? Margin : Margin + nameHeight() + (i - 1) * lineHeight;
        // The width is taken from the page's width at the time the row is built.
        text.width = std::max(width() - text.left - Margin, 0);
        text.height = i == 0 ? nameHeight() : lineHeight;
        text.markup = markups[i];
        elements.push_back(text);
    }
    // ids and texts grow with each row, so a list row's index finds its identifier and its texts.
    listBox->addRow(name, std::move(elements));
    ids.push_back(id);
    texts.push_back(QStringList{name} + lines);
}

void CVezListDlg::openRow(int row) {
    if (addressBook == nullptr || row < 0 || row >= int(ids.size()))
        return;
    LookupContactCard(*addressBook, ids[size_t(row)], [this](const ContactCard& card) {
        // card is only the callback's argument, so its address is valid only while sendMessage
        // runs.
        sendMessage(parent(), MsgShowContactCard, reinterpret_cast<uintptr_t>(&card), 0);
    });
}

bool CVezListDlg::isRetrying() const {
    return retryPass != nullptr && retryPass->isRunning();
}

void CVezListDlg::retryUnplaced() {
    if (addressBook == nullptr || isRetrying())
        return;
    // The pass gets the address book and a null second argument, and works on the unplaced
    // contacts only.
    retryPass = std::make_unique<SyncPass>(*addressBook, nullptr, SyncPass::UnplacedOnly);
    connect(
        retryPass.get(), &SyncPass::finished, this, [this] { fillList(); }, Qt::QueuedConnection);
    // Refilling after a successful start makes the button show the running state; if start fails,
    // the list stays as it was.
    if (retryPass->start())
        fillList();
}
