/*
 * Checks the contact card dialog that the search results open. Each test fills it through setCard
 * with one fixed set of values, changing only the email, the mobile number and the photo. It then
 * finds the controls by id and compares their text, pictures and geometry. The fixture shows the
 * card in a PageHost before every test, so clicks and keys act on a shown widget and the host
 * keeps the private messages the card posts. RecordingLauncher keeps each launch request that the
 * mail and call buttons make.
 */
#include "search/CPopupDlg.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "app/ProgramResources.h"
#include "map/PictureIds.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"
#include "support/RecordingLauncher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
class CPopupDlgTest : public testing::Test {
protected:
    // Runs before the first fixture, so the one QApplication exists before any member widget is
    // built.
    static void SetUpTestSuite() { ensureGuiApplication(); }
    void SetUp() override {
        ensureGuiApplication();
        // The card is shown before any values are set, so each setCard call below lands on a
        // visible dialog.
        host.show(card);
    }

    // Each call replaces every field of the card, which lets the photo test go from the
    // placeholder to a picture by calling it twice.
    void show(const QString& email, const QString& mobile, const QImage* photo) {
        // Values go in ContactCard order. The home number is always empty here, so the home label
        // is blank and the home call button is disabled in the tests below.
        const ContactCard values{QStringLiteral("홍길동"),
                                 QStringLiteral("오르비나"),
                                 QStringLiteral("서울특별시 중구 태평로1가 31 시청 본관 3층 "
                                                "민원실 옆 오르비나 사무실"),
                                 email,
                                 mobile,
                                 QStringLiteral("02-123-4567"),
                                 QString(),
                                 photo};
        card.setCard(values);
    }
    // Geometry is in the card's own coordinates, so the layout test compares it with the card's
    // width and height.
    QRect box(int id) const { return DialogControl::find(&card, id)->geometry(); }
    QPushButton* button(int id) const { return DialogControl::find<QPushButton>(&card, id); }

    PageHost host;
    // Declared after host, so the card is destroyed before the host that shows it.
    CPopupDlg card{nullptr, nullptr};
    // Collects each launch the card makes, in click order. Tests clear it when they need a count
    // for a single step.
    RecordingLauncher launcher;
};
} // namespace

TEST_F(CPopupDlgTest, ShowsTheValuesInTheirControls) {
    show(QStringLiteral("hong@example.kr"), QStringLiteral("010-1234-5678"), nullptr);
    // Home expects an empty label because show always passes an empty home number.
    const std::pair<int, const char*> texts[] = {{CPopupDlg::IdName, "홍길동"},
                                                 {CPopupDlg::IdCompany, "오르비나"},
                                                 {CPopupDlg::IdMobile, "010-1234-5678"},
                                                 {CPopupDlg::IdOffice, "02-123-4567"},
                                                 {CPopupDlg::IdHome, ""},
                                                 {CPopupDlg::IdEmail, "hong@example.kr"}};
    for (const auto& [id, text] : texts)
        EXPECT_EQ(DialogControl::find<QLabel>(&card, id)->text(), QString::fromUtf8(text)) << id;
    // All three call buttons carry the same caption "전화" (call), whatever number stands beside
    // them.
    for (int id : {CPopupDlg::IdCallMobile, CPopupDlg::IdCallOffice, CPopupDlg::IdCallHome})
        EXPECT_EQ(button(id)->text(), QStringLiteral("전화"));
}

TEST_F(CPopupDlgTest, ACardWithoutPhotoShowsThePlaceholderAndAPhotoReplacesIt) {
    // With a null photo, the photo label must show the program's placeholder picture.
    show(QString(), QString(), nullptr);
    const QPixmap placeholder = ProgramResources::picture(PictureId::PhotoPlaceholder);
    ASSERT_FALSE(placeholder.isNull());
    const QPixmap shown = DialogControl::find<QLabel>(&card, CPopupDlg::IdPhoto)->pixmap();
    EXPECT_EQ(shown.toImage(), placeholder.toImage());
    // The photo box sits at (5, 5) and takes exactly the placeholder's size.
    EXPECT_EQ(box(CPopupDlg::IdPhoto), QRect(QPoint(5, 5), placeholder.size()));

    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // A second setCard with a photo replaces the placeholder. The box follows the photo's 40 x 30,
    // and pixel (3, 3) shows the photo's red.
    show(QString(), QString(), &photo);
    EXPECT_EQ(
        DialogControl::find<QLabel>(&card, CPopupDlg::IdPhoto)->pixmap().toImage().pixel(3, 3),
        QColor(Qt::red).rgb());
    EXPECT_EQ(box(CPopupDlg::IdPhoto), QRect(5, 5, 40, 30));
}

TEST_F(CPopupDlgTest, LaysOutBelowThePhotoRowByRowWithinTheScreen) {
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    show(QStringLiteral("hong@example.kr"), QStringLiteral("010-1234-5678"), &photo);
    // With the photo box at (5, 5, 40, 30), the name starts at x 55, which is 10 past the photo's
    // end at 45. The company sits 20 below the name.
    EXPECT_EQ(box(CPopupDlg::IdName).topLeft(), QPoint(55, 10));
    EXPECT_EQ(box(CPopupDlg::IdCompany).topLeft(), QPoint(55, 30));
    // The first row starts right under the photo, whose bottom is 5 + 30 - 1 = 34.
    int top = 35;
    const std::pair<int, int> rows[] = {{CPopupDlg::IdMobile, CPopupDlg::IdCallMobile},
                                        {CPopupDlg::IdOffice, CPopupDlg::IdCallOffice},
                                        {CPopupDlg::IdHome, CPopupDlg::IdCallHome},
                                        {CPopupDlg::IdEmail, CPopupDlg::IdMail}};
    for (const auto& [text, call] : rows) {
        EXPECT_EQ(box(text).topLeft(), QPoint(5, top)) << text;
        // Each text label spans x 5 to width + 4, and its call button starts at width + 20,
        // leaving a 15-pixel gap.
        EXPECT_EQ(box(call).topLeft(), QPoint(box(text).width() + 20, top)) << call;
        EXPECT_GE(box(call).height(), 25);
        // The next row starts under the text label, not under the button, which is at least 25
        // tall.
        top = box(text).bottom() + 1;
    }
    // The address comes after the four rows, back at the left margin.
    EXPECT_EQ(box(CPopupDlg::IdAddress).topLeft(), QPoint(5, top));
    const QRect ok = box(CPopupDlg::IdOk);
    EXPECT_EQ(ok.top(), box(CPopupDlg::IdAddress).bottom() + 1);
    // OK is centred to within one pixel, allowing for rounding on odd widths.
    EXPECT_LE(std::abs(ok.center().x() - card.width() / 2), 1);
    // Every child, buttons included, must end inside the card's width, so a long label cannot push
    // a control off the dialog.
    for (QWidget* control : card.findChildren<QWidget*>())
        EXPECT_LE(control->geometry().right(), card.width() - 1)
            << control->objectName().toStdString();
    EXPECT_LE(ok.bottom(), card.height() - 1);
}

TEST_F(CPopupDlgTest, MailStartsTheMailProgramWithOrWithoutAnAddress) {
    // An empty address still launches the mail program. It only leaves the quoted -to value empty.
    for (const QString& address : {QStringLiteral("hong@example.kr"), QString()}) {
        launcher.records.clear();
        show(address, QString(), nullptr);
        button(CPopupDlg::IdMail)->click();
        ASSERT_EQ(launcher.records.size(), 1u);
        const LaunchRecord& mail = launcher.records.front();
        // File, directory, show mode and size are the same for both addresses; only the text
        // between the -to quotes changes.
        EXPECT_EQ(mail.file.toUtf8(), QByteArray("\\windows\\tmail.exe"));
        EXPECT_EQ(mail.parameters.toUtf8(),
                  QByteArray(" -service \"ActiveSync\" -to \"") + address.toUtf8() + "\"");
        EXPECT_EQ(mail.directory.toUtf8(), QByteArray("\\windows"));
        EXPECT_EQ(mail.showMode, 5);
        EXPECT_EQ(mail.size, 60u);
    }
}

TEST_F(CPopupDlgTest, CallButtonsDialTheNumberBesideThemAndNothingWhenEmpty) {
    // The mobile number is given, the office number is fixed in show, and the home number is
    // empty.
    show(QString(), QStringLiteral("010-1234-5678"), nullptr);
    button(CPopupDlg::IdCallMobile)->click();
    button(CPopupDlg::IdCallOffice)->click();
    button(CPopupDlg::IdCallHome)->click();
    // The home button is disabled, so its click adds no record. The two records follow click
    // order, each a tel: URI of the number beside its button.
    EXPECT_FALSE(button(CPopupDlg::IdCallHome)->isEnabled());
    ASSERT_EQ(launcher.records.size(), 2u);
    EXPECT_EQ(launcher.records[0].file, QStringLiteral("tel:010-1234-5678"));
    EXPECT_EQ(launcher.records[1].file, QStringLiteral("tel:02-123-4567"));
}

TEST_F(CPopupDlgTest, OkAndEscapeGoBack) {
    show(QString(), QString(), nullptr);
    // The OK click and the Escape key each post MsgClosePage to the host, in that order.
    button(CPopupDlg::IdOk)->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&card, &escape);
    EXPECT_EQ(host.messages, (std::vector<uint32_t>{MsgClosePage, MsgClosePage}));
    // The OK caption is "확인" (OK).
    EXPECT_EQ(button(CPopupDlg::IdOk)->text(), QStringLiteral("확인"));
}
