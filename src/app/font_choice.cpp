// The font command and the alignment of the entry row.
#include "entry/field_alignment.h"
#include "app/main_window.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

#include <QMenuBar>

namespace kvist {

namespace {

// A copy of `f` with every attribute set on its own, so that a widget given
// it no longer takes its parent's font.
QFont pinned(const QFont& f) {
    QFont p(f.family());
    if (f.pixelSize() > 0)
        p.setPixelSize(f.pixelSize());
    else
        p.setPointSizeF(f.pointSizeF());
    p.setStyleHint(f.styleHint());
    p.setWeight(f.weight());
    p.setItalic(f.italic());
    p.setUnderline(f.underline());
    p.setStrikeOut(f.strikeOut());
    p.setFixedPitch(f.fixedPitch());
    return p;
}

void setTextColor(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

} // namespace

void TForm1::wireFont() {
    QFont start(QStringLiteral("Courier New"));
    start.setStyleHint(QFont::TypeWriter);
    start.setFixedPitch(true);
    start.setPointSize(8);
    fontDialogFont_ = start;
    fontDialogColor_ = palette().color(QPalette::WindowText);

    // The window's font is given to the caption labels and the mode display
    // only; everything else keeps the font it has now.
    for (QWidget* w : std::initializer_list<QWidget*>{BandEdit, DateEdit, TimeEdit, Mycallsign,
                                                      MyRST, MyNrEdit, EFGEdit, CallEdit, RST,
                                                      RecNrEdit, RFGEdit, StatusBar1, menuBar()})
        w->setFont(pinned(w->font()));
    for (QWidget* w : std::initializer_list<QWidget*>{Mycallsign, StatusBar1, menuBar()})
        setTextColor(w, QPalette::WindowText, w->palette().color(QPalette::WindowText));

    bind(Fonter1, &TForm1::Fonter1Click);
}

void TForm1::Fonter1Click() {
    FontDialogSetup setup;
    setup.initial = fontDialogFont_;
    setup.initialColor = fontDialogColor_;
    setup.fixedPitchOnly = true;
    setup.minPointSize = 8;
    setup.maxPointSize = 12;
    setup.effects = true;
    const std::optional<FontChoice> choice = dialogs().chooseFont(this, setup);
    if (!choice)
        return;
    fontDialogFont_ = choice->font;
    fontDialogColor_ = choice->color;

    setFont(choice->font);
    setTextColor(this, QPalette::WindowText, choice->color);
    Memo1->setFont(choice->font);
    setTextColor(Memo1, QPalette::Text, choice->color);
    Xradn->setFont(choice->font);
    setTextColor(Xradn, QPalette::Text, choice->color);
    // A larger font can make the example line longer than its field; it
    // must still show its beginning, where the fields are measured from.
    Xradn->setCursorPosition(0);

    QLabel* labels[] = {StaticText1, StaticText2, StaticText3, StaticText4, StaticText5,
                        StaticText6, StaticText7, StaticText8, StaticText9, StaticText10};
    for (QLabel* l : labels)
        l->adjustSize();

    // Measured on the window's own font, the one the example line shows.
    const QFontMetrics metrics(font());
    const auto width = [&metrics](TextView t) { return metrics.horizontalAdvance(toQ(t)); };
    const auto controls = [this](AlignedField f) -> std::pair<QWidget*, QWidget*> {
        switch (f) {
        case AlignedField::RFGEdit:
            return {RFGEdit, StaticText10};
        case AlignedField::RecNrEdit:
            return {RecNrEdit, StaticText6};
        case AlignedField::RST:
            return {RST, StaticText5};
        case AlignedField::CallEdit:
            return {CallEdit, StaticText4};
        case AlignedField::EFGEdit:
            return {EFGEdit, StaticText9};
        case AlignedField::MyNrEdit:
            return {MyNrEdit, StaticText3};
        case AlignedField::MyRST:
            return {MyRST, StaticText2};
        case AlignedField::Mycallsign:
            return {Mycallsign, nullptr};
        case AlignedField::TimeEdit:
            return {TimeEdit, StaticText8};
        case AlignedField::DateEdit:
            return {DateEdit, StaticText7};
        case AlignedField::MyMod:
            return {MyMod, nullptr};
        case AlignedField::BandEdit:
            return {BandEdit, StaticText1};
        }
        return {nullptr, nullptr};
    };
    for (const FieldPlace& place : alignedPlaces(width)) {
        auto [field, label] = controls(place.field);
        if (label)
            label->move(place.left, label->y());
        field->move(place.left, field->y());
    }
}

} // namespace kvist
