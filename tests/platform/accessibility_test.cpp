// What the platform tells a screen reader beyond the widgets' own: names
// given where a form declares its controls, captions tied to their fields,
// a state composed into the description before the hint, a pick list's
// choice, and notices said through the window's notification.
#include "platform/accessibility.h"
#include "platform/form_builder.h"
#include "platform/widgets.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

namespace kvist::testing {
namespace {

constexpr ControlName<FieldEdit> kSentReport{"sentReport", "Sänt RST"};
constexpr ControlName<FieldEdit> kHost{"host"};
constexpr ControlName<QComboBox> kBand{"band", "Frekvens"};
constexpr ControlName<QComboBox> kClub{"club", "Klubb"};

QString accessible(QWidget* w, QAccessible::Text t) {
    return QAccessible::queryAccessibleInterface(w)->text(t);
}

struct Spoken : ::testing::Test {
    QWidget form;
    FormBuilder build{&form};
    FieldEdit* report = build.field(kSentReport, {10, 5, 40, 21}, QStringLiteral("599"),
                                    QStringLiteral("Sänd RS(T)"));
    QLabel* reportCaption = build.label(QStringLiteral("RST"), {10, 30}, report);
    FieldEdit* host = build.field(kHost, {60, 5, 80, 21});
    QLabel* hostCaption = build.label(QStringLiteral("&Värd:"), {60, 30}, host);
    QComboBox* band =
        build.list(kBand, {150, 5, 60, 22}, {QStringLiteral("7000"), QStringLiteral("3500")},
                   QStringLiteral("Välj band"));
};

TEST_F(Spoken, NamesComeFromTheDeclarationOrTheCaption) {
    // The declared name says more than the caption shows; the caption
    // carries it, so that a screen reader speaking the field by its caption
    // says it too.
    EXPECT_EQ(accessible(report, QAccessible::Name), QStringLiteral("Sänt RST"));
    EXPECT_EQ(reportCaption->text(), QStringLiteral("RST"));
    EXPECT_EQ(accessible(reportCaption, QAccessible::Name), QStringLiteral("Sänt RST"));
    EXPECT_EQ(reportCaption->buddy(), report);
    // Without a declared name: the caption's words, without its access key
    // and colon.
    EXPECT_EQ(accessible(host, QAccessible::Name), QStringLiteral("Värd"));
    EXPECT_EQ(hostCaption->buddy(), host);
    EXPECT_EQ(accessible(band, QAccessible::Name), QStringLiteral("Frekvens"));
}

TEST_F(Spoken, AStateStandsBeforeTheHintUntilItGoes) {
    EXPECT_EQ(accessible(report, QAccessible::Description), QStringLiteral("Sänd RS(T)"));
    setSpokenState(report, QStringLiteral("fel"));
    EXPECT_EQ(spokenState(report), QStringLiteral("fel"));
    EXPECT_EQ(accessible(report, QAccessible::Description), QStringLiteral("fel. Sänd RS(T)"));
    setSpokenState(host, QStringLiteral("ingen kontakt"));
    EXPECT_EQ(accessible(host, QAccessible::Description), QStringLiteral("ingen kontakt"));
    setSpokenState(report, QString());
    EXPECT_EQ(accessible(report, QAccessible::Description), QStringLiteral("Sänd RS(T)"));
}

TEST_F(Spoken, APickListTellsItsChoiceAnEditableOneDoesNot) {
    EXPECT_EQ(accessible(band, QAccessible::Description), QStringLiteral("Välj band"));
    band->setCurrentIndex(1);
    EXPECT_EQ(accessible(band, QAccessible::Description), QStringLiteral("3500. Välj band"));
    QComboBox* club = build.add(kClub, {220, 5, 100, 22});
    club->setEditable(true);
    club->addItems({QStringLiteral("SK0AA - Klubb"), QStringLiteral("SK0BB - Klubb")});
    club->setCurrentIndex(1);
    EXPECT_EQ(spokenState(club), QString());
}

TEST_F(Spoken, ANoticeIsSaidInItsWindowOnlyAndIsANotification) {
    announce(report, QStringLiteral("ingen lyssnar")); // no notice: nothing, no crash
    auto* notice = new SpokenNotice(&form);
    QSignalSpy said(notice, &SpokenNotice::said);
    announce(report, QStringLiteral("QSO 1 loggad"));
    announce(report, QString()); // nothing to say
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0][0].toString(), QStringLiteral("QSO 1 loggad"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(notice);
    EXPECT_EQ(a->role(), QAccessible::Notification);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("QSO 1 loggad"));
    EXPECT_EQ(notice->size(), QSize(0, 0)) << "seen by screen readers only";

    // Another window's notice hears nothing of this one.
    QWidget other;
    auto* otherNotice = new SpokenNotice(&other);
    QSignalSpy otherSaid(otherNotice, &SpokenNotice::said);
    announce(report, QStringLiteral("QSO 2 loggad"));
    EXPECT_EQ(otherSaid.size(), 0);
    EXPECT_EQ(said.size(), 2);
}

} // namespace
} // namespace kvist::testing
