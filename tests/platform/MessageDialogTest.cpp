/*
 * Shows real Korean message boxes through MessageBox::show over a window the size of the handheld
 * screen. It checks that the MessageDialog fits the screen width, keeps short text narrow and
 * labels its standard buttons in Korean. Each test configures ScreenMetrics before it builds the
 * window. showOver queues a zero-delay timer that runs once show is inside its modal loop; the
 * timer notes the dialog's size, frame and button texts, then accepts it so show returns. The
 * Korean Qt translation is installed once for the whole suite.
 */
#include "platform/MessageDialog.h"

#include "platform/MessageBox.h"
#include "platform/QtTranslation.h"
#include "platform/ScreenMetrics.h"
#include "support/GuiApplication.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The map page's download error: one line of it is 315 pixels wide.
const QString MapError =
    QString::fromUtf8("맵을 다운로드할 수 없습니다.\n인터넷 연결상태를 확인하신 "
                      "후 다시 시도해 주십시오.");

// The map page's question at the first fix, with two buttons.
const QString FirstFixQuestion = QString::fromUtf8("GPS가 수신되었습니다.현재 위치로 이동합니다.");

// What showOver saw of the dialog while it was open. An invalid size means no MessageDialog was
// the active modal widget when the timer ran.
struct Shown {
    QSize size;
    QRect geometry;
    QStringList buttons;
};

// Shows a real message box over a window of the handheld's size and notes what it looked like
// before it is answered.
Shown showOver(QWidget& window, const QString& text, MessageBox::Buttons buttons, int* answer) {
    Shown shown;
    // The timer fires only after MessageBox::show below has entered its event loop, so the box is
    // the active modal widget by then. shown is captured by reference and stays alive because show
    // blocks until the box is accepted.
    QTimer::singleShot(0, [&shown] {
        auto* box = dynamic_cast<MessageDialog*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        shown.size = box->size();
        shown.geometry = box->frameGeometry();
        for (QAbstractButton* button : box->buttonBox()->buttons())
            shown.buttons.append(button->text().remove(QLatin1Char('&')));
        // Accepting answers the box as OK, which is why every test expects IdOk.
        box->accept();
    });
    *answer = MessageBox::show(&window, text, {}, MessageBox::Warning, buttons);
    return shown;
}

class MessageDialogTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The translation must be in place before any
    // box is built, or the buttons would not read in Korean.
    static void SetUpTestSuite() {
        ensureGuiApplication();
        ASSERT_TRUE(QtTranslation::installKorean());
    }
};
} // namespace

TEST_F(MessageDialogTest, FitsTheHandheldScreenAndWrapsItsText) {
    struct Row {
        QSize screen;
        int fontPixels; // the program's font on that screen
        QString text;
        MessageBox::Buttons buttons;
    };
    // The rows cover portrait and landscape at 240 by 320 with a 12-pixel font, and the 480 by 640
    // screen with a 24-pixel font. Each screen shows a one-button error and a two-button question.
    const Row rows[] = {{{240, 320}, 12, MapError, MessageBox::Ok},
                        {{320, 240}, 12, MapError, MessageBox::Ok},
                        {{480, 640}, 24, MapError, MessageBox::Ok},
                        {{480, 640}, 24, FirstFixQuestion, MessageBox::OkCancel},
                        {{240, 320}, 12, FirstFixQuestion, MessageBox::OkCancel}};
    // The application font is changed for each row and restored after the loop, so later tests see
    // the original font.
    const QFont original = QApplication::font();
    for (const Row& row : rows) {
        ScreenMetrics::configure(row.screen);
        QFont font(QStringLiteral("NanumGothic"));
        font.setPixelSize(row.fontPixels);
        QApplication::setFont(font);
        QWidget window;
        window.setFixedSize(row.screen);
        window.show();
        int answer = 0;
        const Shown shown = showOver(window, row.text, row.buttons, &answer);
        // An invalid size means the timer found no MessageDialog, and the width check below would
        // then mean nothing.
        ASSERT_TRUE(shown.size.isValid()) << row.screen.width();
        EXPECT_LE(shown.size.width(), row.screen.width())
            << row.screen.width() << " " << qPrintable(row.text);
        EXPECT_EQ(answer, MessageBox::IdOk);
    }
    QApplication::setFont(original);
}

TEST_F(MessageDialogTest, ShortTextKeepsItsOwnWidth) {
    ScreenMetrics::configure({480, 640});
    QWidget window;
    window.setFixedSize(480, 640);
    MessageDialog box(QMessageBox::NoIcon, QStringLiteral("Orvina"), QStringLiteral("저장완료"),
                      QDialogButtonBox::Ok, &window);
    // A two-word text keeps a narrow label instead of being stretched to the 480-pixel screen.
    EXPECT_LT(box.textLabel()->width(), 200);
    EXPECT_LE(box.sizeHint().width(), 480);
}

TEST_F(MessageDialogTest, StandardButtonsReadKorean) {
    ScreenMetrics::configure({240, 320});
    QWidget window;
    window.setFixedSize(240, 320);
    window.show();
    int answer = 0;
    // A one-character text leaves only the buttons to check.
    const Shown shown = showOver(window, QStringLiteral("?"), MessageBox::OkCancel, &answer);
    EXPECT_EQ(shown.buttons.size(), 2);
    EXPECT_TRUE(shown.buttons.contains(QString::fromUtf8("확인")))
        << qPrintable(shown.buttons.join(','));
    EXPECT_TRUE(shown.buttons.contains(QString::fromUtf8("취소")))
        << qPrintable(shown.buttons.join(','));
    EXPECT_EQ(answer, MessageBox::IdOk);
}
