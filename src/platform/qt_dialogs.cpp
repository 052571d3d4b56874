/*
 * Shows the program's modal dialogs: messages, file choice, the save question, fonts and printing.
 * Each dialog lives on the stack of the method that shows it and runs through runOver, which keeps
 * it on top, blocks until it closes and then hands the keyboard back to the parent. The method
 * reads the choice from the closed dialog, and a cancelled file or font choice comes back as an
 * empty optional. The save question goes to ask_ instead when that is set. Fonts use a dialog
 * built here, whose combo boxes carry the real values as item data beside the captions.
 */
#include "platform/qt_dialogs.h"

#include "platform/form_builder.h"
#include "platform/window_focus.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvist {

namespace {

// A modal dialog stays above every window of the program while it is up,
// also above the new-log dialog, which stays on top of the others.
void keepAbove(QWidget* dialog) {
    // Must come before the dialog is shown: changing a window flag hides a widget that is already
    // visible.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Runs the modal `dialog`; once it has closed the keyboard goes back to the
// window it was shown over.
int runOver(QDialog& dialog, QWidget* parent) {
    keepAbove(&dialog);
    const int result = dialog.exec();
    // After exec, not before: while the modal dialog is up it holds the keyboard.
    giveKeyboardBack(parent);
    return result;
}

} // namespace

void QtDialogs::message(QWidget* parent, MsgIcon icon, const QString& text) {
    QMessageBox box(parent);
    keepAbove(&box);
    box.setWindowTitle(QStringLiteral("Kvistlogg"));
    box.setText(text);
    // Every icon value other than Error and Warning shows as plain information.
    box.setIcon(icon == MsgIcon::Error     ? QMessageBox::Critical
                : icon == MsgIcon::Warning ? QMessageBox::Warning
                                           : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    runOver(box, parent);
}

// Shared by opening and saving, which differ in accept mode alone. Gives nothing when the user
// cancels or no file is selected, otherwise the first selected path.
static std::optional<QString> runFileDialog(QWidget* parent, const FileDialogSetup& setup,
                                            QFileDialog::AcceptMode mode) {
    QFileDialog dlg(parent, setup.title);
    dlg.setAcceptMode(mode);
    // Open as well as save: a name typed in the open dialog that names no file
    // comes back, and opening it reports that it cannot be read.
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters(qtNameFilters(setup.filter));
    dlg.setDefaultSuffix(setup.defaultSuffix);
    // The option is a negative, hence the inversion: overwritePrompt true leaves Qt's question
    // about replacing a file on. Qt asks it in save mode only.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !setup.overwritePrompt);
    // Set before the file name is selected, so that a name without a path is taken in the current
    // directory.
    dlg.setDirectory(QDir::currentPath());
    if (!setup.fileName.isEmpty())
        dlg.selectFile(setup.fileName);
    if (runOver(dlg, parent) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileDialogSetup& setup) {
    return runFileDialog(parent, setup, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileDialogSetup& setup) {
    return runFileDialog(parent, setup, QFileDialog::AcceptSave);
}

// With ask_ set, that function gives the whole answer and runOver is not involved. The message box
// below is the fallback.
SaveAnswer QtDialogs::askSave(QWidget* parent, const QString& title) {
    if (ask_)
        return ask_(parent, title);
    QMessageBox box(QMessageBox::Question, title, QStringLiteral("Vill Du spara loggen?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and closing the box both count as Cancel, so leaving the question unanswered is never
    // taken as No.
    box.setEscapeButton(QMessageBox::Cancel);
    runOver(box, parent);
    // The answer is read from the button, not from runOver's result; whatever is neither Yes nor
    // No becomes Cancel.
    const auto b = box.standardButton(box.clickedButton());
    return b == QMessageBox::Yes  ? SaveAnswer::Yes
           : b == QMessageBox::No ? SaveAnswer::No
                                  : SaveAnswer::Cancel;
}

namespace {

// The font dialog's controls.
constexpr ControlName<QComboBox> kFamily{"fontFamily"};
constexpr ControlName<QComboBox> kStyle{"fontStyle"};
constexpr ControlName<QComboBox> kSize{"fontSize"};
constexpr ControlName<QComboBox> kColor{"fontColor"};

// The colours the font dialog offers.
const std::pair<const char*, QColor> kColors[] = {
    {"Svart", QColor(0, 0, 0)},         {"Rödbrun", QColor(128, 0, 0)},
    {"Grön", QColor(0, 128, 0)},        {"Olivgrön", QColor(128, 128, 0)},
    {"Marinblå", QColor(0, 0, 128)},    {"Lila", QColor(128, 0, 128)},
    {"Blågrön", QColor(0, 128, 128)},   {"Grå", QColor(128, 128, 128)},
    {"Silver", QColor(192, 192, 192)},  {"Röd", QColor(255, 0, 0)},
    {"Limegrön", QColor(0, 255, 0)},    {"Gul", QColor(255, 255, 0)},
    {"Blå", QColor(0, 0, 255)},         {"Fuchsia", QColor(255, 0, 255)},
    {"Akvamarin", QColor(0, 255, 255)}, {"Vit", QColor(255, 255, 255)},
};

// The font dialog the program needs and Qt's does not offer: the sizes
// limited to a range, and a colour among the effects.
class FontPicker : public QDialog {
  public:
    // Builds the controls with their starting values first, then the sample, and connects the
    // signals last.
    FontPicker(const FontDialogSetup& setup, QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Teckensnitt"));
        FormBuilder form(this);
        QFormLayout* fontFields = createFontFields(form, setup);
        QGroupBox* effects = createEffects(form, setup);

        sample_ = new QLabel(QStringLiteral("AaBbYyZz 599 JO77QQ"), this);
        sample_->setMinimumHeight(40);
        sample_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        sample_->setAlignment(Qt::AlignCenter);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Avbryt"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* top = new QVBoxLayout(this);
        top->addLayout(fontFields);
        top->addWidget(effects);
        top->addWidget(sample_);
        top->addWidget(buttons);

        // Connected only now because filling the combo boxes emits currentIndexChanged, and
        // showSample needs the sample and all the controls to exist. The cast gives the list a
        // single element type.
        for (QComboBox* c : {static_cast<QComboBox*>(family_), style_, size_, color_})
            connect(c, &QComboBox::currentIndexChanged, this, &FontPicker::showSample);
        for (QCheckBox* b : {strikeOut_, underline_})
            connect(b, &QCheckBox::toggled, this, &FontPicker::showSample);
        // Nothing was connected while the starting values were set, so the first sample is drawn
        // by hand.
        showSample();
    }

    // Builds a new font from the controls, so properties of the initial font that have no control
    // here are not carried over.
    QFont font() const {
        QFont f(family_->currentFont().family());
        f.setStyleHint(QFont::TypeWriter);
        f.setPointSize(size_->currentData().toInt());
        // The style index holds two flags: odd means italic, 2 and above means bold. Index 3 (Fet
        // kursiv) gives both, index 1 italic alone.
        f.setItalic(style_->currentIndex() % 2 == 1);
        f.setBold(style_->currentIndex() >= 2);
        f.setStrikeOut(strikeOut_->isChecked());
        f.setUnderline(underline_->isChecked());
        // Last, since QFontInfo looks up the font that really matches the settings above; the flag
        // follows that font, not the requested name.
        f.setFixedPitch(QFontInfo(f).fixedPitch());
        return f;
    }
    QColor color() const { return color_->currentData().value<QColor>(); }

  private:
    // The returned layout has no parent until the constructor adds it to the dialog's own layout,
    // which takes it over.
    QFormLayout* createFontFields(FormBuilder& form, const FontDialogSetup& setup) {
        family_ = form.add<QFontComboBox>(kFamily);
        if (setup.fixedPitchOnly)
            family_->setFontFilters(QFontComboBox::MonospacedFonts);
        // A name that fontconfig maps to another family shows as that one.
        QFont start = setup.initial;
        start.setFamily(QFontInfo(setup.initial).family());
        family_->setCurrentFont(start);

        style_ = form.add(kStyle);
        style_->addItems({QStringLiteral("Normal"), QStringLiteral("Kursiv"), QStringLiteral("Fet"),
                          QStringLiteral("Fet kursiv")});
        // The inverse of the reading in font(): bold adds 2 and italic 1, so the order of the
        // captions must not change.
        style_->setCurrentIndex((setup.initial.bold() ? 2 : 0) + (setup.initial.italic() ? 1 : 0));

        size_ = form.add(kSize);
        // The size is stored as a number beside its text, and font() reads the number.
        for (int pt = setup.minPointSize; pt <= setup.maxPointSize; ++pt)
            size_->addItem(QString::number(pt), pt);
        // An initial size outside the range moves to its nearest end: with 8 to 12 offered, 20
        // starts at 12. A font sized in pixels reports -1 and starts at the minimum. The minimum
        // must not exceed the maximum.
        const int at = size_->findData(
            std::clamp(setup.initial.pointSize(), setup.minPointSize, setup.maxPointSize));
        size_->setCurrentIndex(std::max(0, at));

        auto* fields = new QFormLayout;
        fields->addRow(QStringLiteral("&Teckensnitt:"), family_);
        fields->addRow(QStringLiteral("T&eckenstil:"), style_);
        fields->addRow(QStringLiteral("&Storlek:"), size_);
        return fields;
    }

    QGroupBox* createEffects(FormBuilder& form, const FontDialogSetup& setup) {
        auto* effects = new QGroupBox(QStringLiteral("Effekter"), this);
        strikeOut_ = new QCheckBox(QStringLiteral("Över&struken"), effects);
        strikeOut_->setChecked(setup.initial.strikeOut());
        underline_ = new QCheckBox(QStringLiteral("&Understruken"), effects);
        underline_->setChecked(setup.initial.underline());
        color_ = form.add(kColor, QRect(), effects);
        for (const auto& [name, c] : kColors) {
            QPixmap swatch(12, 12);
            swatch.fill(c);
            color_->addItem(QIcon(swatch), QString::fromUtf8(name), c);
        }
        int colorAt = color_->findData(setup.initialColor);
        // A colour outside the table gets an entry of its own, so that pressing OK without
        // touching the colour returns it unchanged.
        if (colorAt < 0) {
            color_->addItem(QStringLiteral("Egen"), setup.initialColor);
            colorAt = color_->count() - 1;
        }
        color_->setCurrentIndex(colorAt);
        auto* e = new QFormLayout(effects);
        e->addRow(strikeOut_);
        e->addRow(underline_);
        e->addRow(QStringLiteral("&Färg:"), color_);
        // Hidden effects still hold their starting values, so font() and color() hand back the
        // strike-out, underline and colour of the setup.
        effects->setVisible(setup.effects);
        return effects;
    }

    void showSample() {
        sample_->setFont(font());
        QPalette p = sample_->palette();
        // A label draws its text in the WindowText role; the other roles keep their colours
        // because a copy of the palette is changed and set back.
        p.setColor(QPalette::WindowText, color());
        sample_->setPalette(p);
    }

    // The widgets belong to the dialog through Qt's parent chain and are deleted with it, not
    // through these pointers.
    QFontComboBox* family_ = nullptr;
    QComboBox* style_ = nullptr;
    QComboBox* size_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QComboBox* color_ = nullptr;
    QLabel* sample_ = nullptr;
};

} // namespace

std::optional<FontChoice> QtDialogs::chooseFont(QWidget* parent, const FontDialogSetup& setup) {
    FontPicker dlg(setup, parent);
    if (runOver(dlg, parent) != QDialog::Accepted)
        return std::nullopt;
    // The dialog is closed but not yet destroyed, so its controls can still be read.
    return FontChoice{dlg.font(), dlg.color()};
}

// Prints nothing itself: on acceptance the dialog has put the user's choices into the caller's
// `printer`, and true tells the caller to go ahead.
bool QtDialogs::print(QWidget* parent, QPrinter& printer) {
    QPrintDialog dlg(&printer, parent);
    return runOver(dlg, parent) == QDialog::Accepted;
}

void QtDialogs::beep() {
    QApplication::beep();
}

} // namespace kvist
