// Forms built through the form builder: every control under its name at its
// place, the tab order as told, and captions whose access keys reach their
// controls.
#include "platform/form_builder.h"
#include "platform/widgets.h"
#include "support/find_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

namespace kvist::testing {
namespace {

// The type in a name is the type find() is asked for. kNote says QLineEdit although a FieldEdit is
// built under it.
constexpr ControlName<FieldEdit> kCall{"call"};
constexpr ControlName<QComboBox> kBand{"band"};
constexpr ControlName<QLabel> kMode{"mode"};
constexpr ControlName<QLabel> kCallCaption{"callCaption"};
constexpr ControlName<QPushButton> kOk{"ok"};
constexpr ControlName<QRadioButton> kNone{"none"};
constexpr ControlName<QLineEdit> kNote{"note"};

// Members are initialised in the order they stand: the form, then its builder, then the controls.
// The controls are children of the form and are deleted with it, so the plain pointers own
// nothing.
struct Form : ::testing::Test {
    QWidget form;
    FormBuilder build{&form};
    FieldEdit* call =
        build.field(kCall, {10, 5, 80, 21}, QStringLiteral("SM5"), QStringLiteral("Anropssignal"));
    QComboBox* band =
        build.list(kBand, {100, 5, 60, 22}, {QStringLiteral("7000"), QStringLiteral("3500")});
    QLabel* mode = build.label(kMode, QStringLiteral("CW"), QRect(170, 8, 22, 16));
    // Given a point and not a rectangle, so the label takes its size from its text; the mode label
    // gets a fixed one.
    QLabel* caption = build.label(kCallCaption, QStringLiteral("&Call"), QPoint(10, 30),
                                  QStringLiteral("Körd station"));
    QPushButton* ok =
        build.button(kOk, QStringLiteral("OK"), {10, 60, 75, 25}, QStyle::SP_DialogOkButton);
    QRadioButton* none = build.radio(kNone, QStringLiteral("&Ingen"), {100, 60, 80, 17});
    // One of a type derived from the name's.
    FieldEdit* note = build.add<FieldEdit>(kNote, {10, 90, 150, 21});

    // Keyboard focus and access keys work only in an active window, so tests that use them call
    // this first. It comes after the form's last controls are added, because a child added to a
    // form already shown stays hidden.
    void showActive() {
        form.resize(300, 150);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

TEST_F(Form, EveryControlStandsUnderItsNameAtItsPlace) {
    struct Case {
        QWidget* control;
        QWidget* found;
        QRect place;
    };
    // The caption is left out of the table because only its position was given; it is checked
    // after the loop.
    const Case cases[] = {
        {call, find(form, kCall), {10, 5, 80, 21}},   {band, find(form, kBand), {100, 5, 60, 22}},
        {mode, find(form, kMode), {170, 8, 22, 16}},  {ok, find(form, kOk), {10, 60, 75, 25}},
        {none, find(form, kNone), {100, 60, 80, 17}}, {note, find(form, kNote), {10, 90, 150, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.found, c.control);
        EXPECT_EQ(c.control->geometry(), c.place);
        EXPECT_EQ(c.control->parentWidget(), &form);
    }
    EXPECT_EQ(find(form, kCallCaption), caption);
    EXPECT_EQ(caption->pos(), QPoint(10, 30));
    EXPECT_EQ(caption->size(), caption->sizeHint()) << "as large as its text";
}

TEST_F(Form, ControlsShowWhatTheyWereGiven) {
    EXPECT_EQ(call->text(), QStringLiteral("SM5"));
    EXPECT_EQ(call->toolTip(), QStringLiteral("Anropssignal"));
    EXPECT_EQ(caption->toolTip(), QStringLiteral("Körd station"));
    EXPECT_TRUE(mode->toolTip().isEmpty());
    EXPECT_EQ(mode->text(), QStringLiteral("CW"));
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_TRUE(
        build.button(ControlName<QPushButton>{"plain"}, QStringLiteral("Rensa"))->icon().isNull());
    EXPECT_EQ(none->text(), QStringLiteral("&Ingen"));
    // A pick list takes no typing and starts with nothing chosen.
    EXPECT_FALSE(band->isEditable());
    EXPECT_EQ(band->count(), 2);
    // Qt selects the first entry when a combo box gets its entries, so the builder has to clear
    // the choice afterwards.
    EXPECT_EQ(band->currentIndex(), -1);
}

TEST_F(Form, ThePickListsWheelTurnsItOnlyWithTheFocus) {
    showActive();
    band->setCurrentIndex(0);
    call->setFocus();
    const QPointF at(band->rect().center());
    // An angle of -120 is one notch down, which would take an ordinary combo box from entry 0 to
    // entry 1. The list must stay at 0 and must not take the focus from the call field.
    QWheelEvent down(at, band->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(band, &down);
    EXPECT_EQ(band->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), call);
}

TEST_F(Form, TabFollowsTheOrderTold) {
    // Differs on purpose from the order the controls were built in (call, band, ok, none), so the
    // creation order cannot pass for it.
    FormBuilder::tabOrder({none, call, ok, band});
    showActive();
    none->setFocus(Qt::TabFocusReason);
    for (QWidget* next :
         {static_cast<QWidget*>(call), static_cast<QWidget*>(ok), static_cast<QWidget*>(band)}) {
        // Each Tab goes to the control that has the focus now, so one wrong step upsets the steps
        // after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(Form, ACaptionsAccessKeyReachesItsControl) {
    // One label gets its control together with a position, the other is made as a caption without
    // a position; both must end up with the control as buddy.
    QLabel* bandCaption = build.label(QStringLiteral("&Band"), QPoint(100, 30), band);
    QLabel* noteCaption = build.caption(QStringLiteral("&Anteckning"), note);
    EXPECT_EQ(bandCaption->buddy(), band);
    EXPECT_EQ(noteCaption->buddy(), note);
    showActive();
    call->setFocus();
    // The key is sent to the form, not to the list: the label's access key hands the focus to its
    // buddy.
    QTest::keyClick(&form, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), band);
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), note);
}

} // namespace
} // namespace kvist::testing
