/*
 * Builds the fonts of the windows by face name, most of them with a style hint that guides Qt when
 * the face is missing. installFontSubstitutes fills Qt's substitution table, which is shared by
 * the whole process, so the font functions need not know which faces are installed.
 */
#include "platform/style.h"

#include <QStringList>

namespace kvist {

namespace {

QFont pixelFont(const QString& family, QFont::StyleHint hint, int pixels) {
    QFont f(family);
    f.setStyleHint(hint);
    // A pixel size is independent of the screen's resolution, unlike the point size in
    // courierFont.
    f.setPixelSize(pixels);
    return f;
}

} // namespace

QFont sansFont(int pixels, bool bold) {
    QFont f = pixelFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, pixels);
    f.setBold(bold);
    return f;
}

QFont courierFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(8);
    return f;
}

QFont courierPixelFont(int pixels) {
    return pixelFont(QStringLiteral("Courier New"), QFont::TypeWriter, pixels);
}

QFont fixedCourierFont(int pixels) {
    QFont f = courierPixelFont(pixels);
    // Asks the font matching for a face of fixed pitch, on top of the typewriter hint.
    f.setFixedPitch(true);
    return f;
}

QFont narrowBoldFont(int pixels) {
    QFont f = pixelFont(QStringLiteral("Arial Narrow"), QFont::SansSerif, pixels);
    f.setBold(true);
    return f;
}

QFont arialFont(int pixels) {
    return pixelFont(QStringLiteral("Arial"), QFont::SansSerif, pixels);
}

QFont comicFont(int pixels) {
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPixelSize(pixels);
    return f;
}

// Qt tries the substitutes in the order given, so the Liberation face comes first and the more
// general one after it.
void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Arial Narrow"),
        {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Courier")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Liberation Sans")});
}

} // namespace kvist
