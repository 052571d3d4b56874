#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace kvist {

namespace {

// Qt's Swedish catalogue files the standard button texts ("&Ja", "&Nej",
// "Avbryt", "Spara") under the button box, where Qt looked them up before
// its platform themes took them over; Qt 6 asks for them under
// "QPlatformTheme". The same texts are looked up there too.
class SwedishQtTranslator : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        QString t = QTranslator::translate(context, sourceText, disambiguation, n);
        if (t.isEmpty() && context && std::strcmp(context, "QPlatformTheme") == 0)
            t = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
        return t;
    }
};

} // namespace

QTranslator* installSwedishTranslation(QCoreApplication& app, const QString& folder) {
    auto* translator = new SwedishQtTranslator(&app);
    // "qt_sv" is Qt's catalogue for Swedish, or the one that pulls in the
    // catalogues of its modules where a Qt version ships them split.
    if (!translator->load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"),
                          QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* installOwnQtTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/kvistlogg_qt_sv.qm")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* installSwedishTranslation(QCoreApplication& app) {
    return installSwedishTranslation(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace kvist
