// Qt's own Swedish translation: what it turns Swedish, and that a missing
// one leaves everything as it was.
#include "platform/translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace kvist {
namespace {

QString tr(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

const char kReplaceQuestion[] = "%1 already exists.\nDo you want to replace it?";

TEST(SwedishTranslation, QtsDialogsSpeakSwedish) {
    ASSERT_EQ(tr("QFileDialog", "&Save"), QStringLiteral("&Save"));
    // Every window test runs in one application: the translator goes again
    // at the end of this test.
    std::unique_ptr<QTranslator> sv(installSwedishTranslation(*QCoreApplication::instance()));
    ASSERT_TRUE(sv) << "Qt's Swedish translation is not installed";

    // The file dialog's own texts and the question before replacing a file.
    EXPECT_EQ(tr("QFileDialog", "&Save"), QStringLiteral("&Spara"));
    EXPECT_EQ(tr("QFileDialog", "&Open"), QStringLiteral("&Öppna"));
    EXPECT_EQ(tr("QFileDialog", "File &name:"), QStringLiteral("Fil&namn:"));
    EXPECT_TRUE(tr("QFileDialog", kReplaceQuestion).contains(QStringLiteral("finns redan")));
    // The standard buttons, as Qt 6 asks for them.
    EXPECT_EQ(tr("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    EXPECT_EQ(tr("QPlatformTheme", "&No"), QStringLiteral("&Nej"));
    EXPECT_EQ(tr("QPlatformTheme", "Cancel"), QStringLiteral("Avbryt"));
    // A text the catalogue does not hold stays as it is.
    EXPECT_EQ(tr("QPlatformTheme", "Kvistlogg"), QStringLiteral("Kvistlogg"));

    // The dialogs as they are drawn: Qt's save dialog...
    QFileDialog save(nullptr, QStringLiteral("Spara som"));
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = save.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    QStringList texts;
    for (QAbstractButton* b : buttons->buttons())
        texts << b->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Spara"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Avbryt"))) << texts.join('|').toStdString();
    // ...and its question before a file is replaced, with its buttons.
    QMessageBox question(QMessageBox::Warning, QString(), tr("QFileDialog", kReplaceQuestion),
                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(question.button(QMessageBox::No)->text(), QStringLiteral("&Nej"));

    sv.reset();
    EXPECT_EQ(tr("QFileDialog", "&Save"), QStringLiteral("&Save"));
    EXPECT_EQ(tr("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(SwedishTranslation, TheProgramsOwnCatalogueFillsWhatQtsLacks) {
    std::unique_ptr<QTranslator> qt(installSwedishTranslation(*QCoreApplication::instance()));
    ASSERT_TRUE(qt) << "Qt's Swedish translation is not installed";
    // Qt's catalogue alone leaves these English.
    ASSERT_EQ(tr("QWidgetTextControl", "&Undo"), QStringLiteral("&Undo"));
    ASSERT_EQ(tr("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    std::unique_ptr<QTranslator> own(installOwnQtTranslation(*QCoreApplication::instance()));
    ASSERT_TRUE(own);

    struct Case {
        const char* context;
        const char* source;
        const char* swedish;
    };
    const Case cases[] = {
        {"QWidgetTextControl", "&Undo", "&Ångra"},
        {"QWidgetTextControl", "Select All", "Markera allt"},
        {"QFileDialog", "Look in:", "Leta i:"},
        {"QFileDialog", "&New Folder", "&Ny mapp"},
        {"QFileSystemModel", "Computer", "Dator"},
        {"QPrintWidget", "&Name:", "&Namn:"},
        {"QPrintWidget", "P&roperties", "&Egenskaper"},
        {"QPrintWidget", "Location:", "Plats:"},
        {"QPrintWidget", "Output &file:", "Ut&datafil:"},
        {"QPrintDialog", "&Options >>", "&Alternativ >>"},
        {"QPrintDialog", "&Print", "&Skriv ut"},
        // Qt's own still answer for what they hold.
        {"QFileDialog", "&Save", "&Spara"},
        {"QFileDialog", "New Folder", "Ny mapp"},
        {"QPlatformTheme", "Cancel", "Avbryt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tr(c.context, c.source), QString::fromUtf8(c.swedish)) << c.source;

    // The print dialog as it is drawn.
    QPrinter printer;
    QPrintDialog print(&printer);
    QStringList texts;
    for (const QAbstractButton* b : print.findChildren<QAbstractButton*>())
        texts << b->text();
    for (const QLabel* l : print.findChildren<QLabel*>())
        texts << l->text();
    for (const char* t : {"&Skriv ut", "&Alternativ >>", "&Egenskaper", "&Namn:", "Plats:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t)))
            << t << " in " << texts.join('|').toStdString();

    own.reset();
    EXPECT_EQ(tr("QWidgetTextControl", "&Undo"), QStringLiteral("&Undo"));
}

TEST(SwedishTranslation, AMissingTranslationChangesNothing) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(installSwedishTranslation(*QCoreApplication::instance(), empty.path()), nullptr);
    EXPECT_EQ(installSwedishTranslation(*QCoreApplication::instance(),
                                        empty.path() + QStringLiteral("/none")),
              nullptr);
    EXPECT_EQ(tr("QFileDialog", "&Save"), QStringLiteral("&Save"));
    EXPECT_EQ(tr("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    QMessageBox question(QMessageBox::Warning, QString(), QStringLiteral("?"), QMessageBox::Yes);
    EXPECT_EQ(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    // Nothing was left behind as a child of the application either.
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
}

} // namespace
} // namespace kvist
