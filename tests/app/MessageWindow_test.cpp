/*
 * Checks the message window's pure helpers (title, width, first position) and then the live form:
 * which buttons Prepare shows, and how MessageWindowSink::Confirm turns accept and reject into
 * true and false while the form keeps the place it was closed at.
 */
#include "app/MessageWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace vortan {
namespace {

TEST(MessageWindowTest, TitlesFollowTheKind) {
    EXPECT_EQ(TMsgForm::TitleOf(MessageKind::Warning), QStringLiteral("警告"));
    EXPECT_EQ(TMsgForm::TitleOf(MessageKind::Error), QStringLiteral("エラー"));
    EXPECT_EQ(TMsgForm::TitleOf(MessageKind::Notice), QStringLiteral("お知らせ"));
}

// The rows fix the rule: the width is the larger of text plus margin plus 20 and the button row
// plus 40 for one button or 50 for two, so text 300 gives 300+16+20 = 336, while text 10 leaves
// 75+40 = 115 and 160+50 = 210.
TEST(MessageWindowTest, WidthIsTheLargerOfTextAndButtons) {
    struct Row {
        int text;
        MessageButtons buttons;
        int expected;
    };
    const Row rows[] = {
        {300, MessageButtons::Ok, 300 + 16 + 20},
        {10, MessageButtons::Ok, 75 + 40},
        {10, MessageButtons::OkCancel, 160 + 50},
    };
    for (const Row& r : rows) {
        // The button row width passed in follows the kind: 75 for Ok alone, 160 for Ok and Cancel.
        const int buttons = r.buttons == MessageButtons::Ok ? 75 : 160;
        EXPECT_EQ(TMsgForm::WidthFor(r.text, 16, buttons, r.buttons), r.expected);
    }
}

TEST(MessageWindowTest, FirstWindowOpensLeftOfAndAboveTheCentre) {
    // The centre of 1280 by 1024 is (640, 512), so the first window sits 75 to the left of it and
    // 150 above.
    EXPECT_EQ(TMsgForm::FirstPosition(QSize(1280, 1024)), QPoint(565, 362));
}

TEST(MessageWindowTest, CancelIsShownOnlyWhenAsked) {
    TMsgForm form;
    form.Prepare(QStringLiteral("削除しますよ"), MessageKind::Warning, MessageButtons::OkCancel);
    const auto buttons = form.findChildren<QPushButton*>();
    int visible = 0;
    // isVisibleTo counts the buttons that would show with the form, since the form itself is never
    // shown here.
    for (const QPushButton* b : buttons) visible += b->isVisibleTo(&form);
    EXPECT_EQ(visible, 2);
    // The same form is prepared again, so Prepare must also hide Cancel and retitle, not only add.
    form.Prepare(QStringLiteral("x"), MessageKind::Notice, MessageButtons::Ok);
    visible = 0;
    for (const QPushButton* b : buttons) visible += b->isVisibleTo(&form);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("お知らせ"));
}

TEST(MessageWindowTest, ConfirmAnswersOkOrCancelAndReopensWhereItWasClosed) {
    TMsgForm form;
    MessageWindowSink sink(form);
    // The zero timer fires inside Confirm's modal loop, so the move and accept happen while the
    // form is open; the second timer checks that the reopened form starts at (123, 45).
    QTimer::singleShot(0, &form, [&form] {
        form.move(123, 45);
        form.accept();
    });
    EXPECT_TRUE(sink.Confirm(u"今のデータを消去します", MessageKind::Warning));
    QTimer::singleShot(0, &form, [&form] {
        EXPECT_EQ(form.pos(), QPoint(123, 45));
        form.reject();
    });
    EXPECT_FALSE(sink.Confirm(u"今のデータを消去します", MessageKind::Warning));
}

}  // namespace
}  // namespace vortan
