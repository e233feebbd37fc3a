/*
 * Pops up a list of nearby acquaintances at a tap point and opens the contact card of the one
 * picked. placeAt sizes and clamps the dialog and empties the list; addAcquaintance then adds one
 * row per acquaintance. Picking a row looks up the card and sends it to the parent window. The
 * list is emptied again whenever the dialog hides.
 */
#include "search/CPopListDlg.h"

#include "app/PrivateMessage.h"
#include "app/ProgramResources.h"
#include "directory/AddressBook.h"
#include "map/PictureIds.h"
#include "search/ContactCard.h"
#include "search/ContactCardLookup.h"
#include "search/ContactPhotoElement.h"
#include "widgets/CHListBox.h"

namespace {
// Photo, name and note within a row, as fractions of the item height.
constexpr int PhotoMarginDivisor = 12;
// The command ids tell a row's photo, name and note elements apart.
constexpr int NameCommand = 1;
constexpr int PhotoCommand = 2;
constexpr int NoteCommand = 3;
} // namespace

CPopListDlg::CPopListDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CPopListDlg"));
}

int CPopListDlg::itemHeight() const {
    return IsHighResolutionScreen() ? HighResolutionItemHeight : ItemHeight;
}

void CPopListDlg::OnInitDialog() {
    placeholder = ProgramResources::picture(PictureId::PhotoPlaceholder);
    normalBackground = ProgramResources::picture(PictureId::ListRowBackground);
    selectedBackground = ProgramResources::picture(PictureId::ListRowSelected);
    // listBox exists only after this runs; addAcquaintance drops rows that come earlier.
    listBox = new CHListBox(this);
    listBox->setObjectName(QString::number(ListId));
    listBox->setGeometry(rect());
    listBox->setItemHeight(itemHeight());
    listBox->setRowSpacing(0);
    listBox->setBackgrounds(normalBackground, selectedBackground);
    listBox->setRowColours(QColor::fromRgb(OddRowColour), QColor::fromRgb(EvenRowColour));
    listBox->show();
    // After the tap has been handled: the card that opens hides and empties this list.
    QObject::connect(
        listBox, &QListWidget::itemSelectionChanged, this,
        [this] {
            const QList<QListWidgetItem*> picked = listBox->selectedItems();
            selectionChanged(picked.isEmpty() ? -1 : listBox->row(picked.first()));
        },
        Qt::QueuedConnection);
}

void CPopListDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    if (listBox != nullptr)
        listBox->setGeometry(rect());
}

void CPopListDlg::placeAt(QPoint tapPoint) {
    const QSize size = IsHighResolutionScreen() ? HighResolutionSize : Size;
    QPoint topLeft = tapPoint;
    if (const QWidget* owner = parentWidget()) {
        // Keeps the popup inside its owner. Example: with an owner of 480 by 800 and a size of 200
        // by 300, a tap at (400, 700) gives (280, 500); an owner smaller than the popup pins it to
        // 0.
        topLeft.setX(std::clamp(tapPoint.x(), 0, std::max(owner->width() - size.width(), 0)));
        topLeft.setY(std::clamp(tapPoint.y(), 0, std::max(owner->height() - size.height(), 0)));
    }
    setGeometry(QRect(topLeft, size));
    // Placing starts a new list, so rows must be added after placeAt.
    ReleaseNearList();
}

void CPopListDlg::addAcquaintance(int32_t id, const QString& name, const QString& note,
                                  const QImage& photo) {
    if (listBox == nullptr)
        return;
    const int rowHeight = itemHeight();
    const int margin = rowHeight / PhotoMarginDivisor;
    const int photoSide = rowHeight - 2 * margin;
    const int textLeft = photoSide + 2 * margin;
    const int textWidth = std::max(width() - textLeft - margin, 0);
    ListElement picture =
        ContactPhotoElement(QRect(margin, margin, photoSide, photoSide), photo, placeholder, id);
    picture.commandId = PhotoCommand;
    ListElement nameLine;
    nameLine.commandId = NameCommand;
    nameLine.left = textLeft;
    nameLine.top = margin;
    nameLine.width = textWidth;
    nameLine.height = rowHeight / 2 - margin;
    nameLine.markup = QStringLiteral("<BOLD>%1</BOLD>").arg(CHListBox::plainText(name));
    // The note line copies the name line's geometry and moves to the lower half.
    ListElement noteLine = nameLine;
    noteLine.commandId = NoteCommand;
    noteLine.top = rowHeight / 2;
    noteLine.markup = CHListBox::plainText(note);
    listBox->addRow(name, {picture, nameLine, noteLine});
}

void CPopListDlg::ReleaseNearList() {
    if (listBox != nullptr)
        listBox->clearRows();
}

void CPopListDlg::hideEvent(QHideEvent* event) {
    CVezDialog::hideEvent(event);
    ReleaseNearList();
}

// The first element of the picked row holds the acquaintance's identifier.
void CPopListDlg::selectionChanged(int row) {
    if (listBox == nullptr || addressBook == nullptr)
        return;
    const std::optional<QString> value = listBox->rowValue(row, 0);
    bool isNumber = false;
    // A missing value, or text that is not a number, leaves isNumber false and ends here.
    const int32_t id = value ? value->toInt(&isNumber) : 0;
    if (!isNumber)
        return;
    LookupContactCard(*addressBook, id, [this](const ContactCard& card) {
        // The card is passed by address; the blocking sendMessage keeps it valid while the parent
        // handles it.
        sendMessage(parentWidget(), MsgShowContactCard, reinterpret_cast<uintptr_t>(&card), 0);
    });
}
