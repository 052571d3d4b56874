/*
 * Builds one dialog class in two shapes, chosen by the kind given to the constructor. The
 * constructor calls createTexts, createOptions and createButtons in turn; each makes its controls
 * through the same FormBuilder, keeps them in members and hands back a layout to be placed.
 * Members for controls that a kind lacks stay null, so code that touches them has to test the kind
 * or the pointer first. Clicks leave the dialog as signals and nothing is searched here; the owner
 * reads the texts through findText and replaceText.
 */
#include "search/find_replace_dialog.h"

#include "platform/form_builder.h"
#include "search/find_replace_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvist {

namespace names = controls::findReplaceDialog;

FindReplaceDialog::FindReplaceDialog(Kind kind, QWidget* parent)
    : QDialog(parent, Qt::Tool), kind_(kind) {
    const bool replacing = kind == Kind::Replace;
    setObjectName(replacing ? names::replaceDialog.name() : names::findDialog.name());
    setWindowTitle(replacing ? QStringLiteral("Ersätt") : QStringLiteral("Sök"));
    setModal(false);

    FormBuilder form(this);
    auto* left = new QVBoxLayout;
    left->addLayout(createTexts(form));
    left->addLayout(createOptions(form));
    left->addStretch();
    QLayout* buttons = createButtons(form);

    // Constructed with the dialog as parent, this layout becomes the dialog's own. The layouts
    // made without a parent pass to it when they are added. The stretch of 1 gives extra width to
    // the text side, while the button column keeps its size.
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    setMinimumWidth(380);
    adjustSize();
}

// The edit is made before its caption because the caption call takes it as an argument.
QLayout* FindReplaceDialog::createTexts(FormBuilder& form) {
    auto* fields = new QGridLayout;
    findEdit_ = form.add(names::findEdit);
    // Every control of a dialog has its own access key. In the replace
    // dialog Alt+E is the Replace button's, so the search text is reached
    // with Alt+K there.
    fields->addWidget(form.caption(kind_ == Kind::Replace ? QStringLiteral("Sö&k efter:")
                                                          : QStringLiteral("Sök &efter:"),
                                   findEdit_),
                      0, 0);
    fields->addWidget(findEdit_, 0, 1);
    if (kind_ == Kind::Replace) {
        replaceEdit_ = form.add(names::replaceEdit);
        fields->addWidget(form.caption(QStringLiteral("Ersätt &med:"), replaceEdit_), 1, 0);
        fields->addWidget(replaceEdit_, 1, 1);
    }
    return fields;
}

// The two boxes are made for both kinds and merely hidden in the find dialog, so their pointers
// are set either way. The direction group and its radio buttons exist in the find dialog only.
QLayout* FindReplaceDialog::createOptions(FormBuilder& form) {
    auto* options = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    matchCase_ = form.add(names::matchCaseBox);
    matchCase_->setText(QStringLiteral("Matcha &gemener/VERSALER"));
    wholeWord_ = form.add(names::wholeWordBox);
    wholeWord_->setText(QStringLiteral("Endast &hela ord"));
    boxes->addWidget(wholeWord_);
    boxes->addWidget(matchCase_);
    boxes->addStretch();
    options->addLayout(boxes);
    // The find dialog shows the direction but not the two boxes; the replace
    // dialog the other way round.
    if (kind_ == Kind::Find) {
        matchCase_->hide();
        wholeWord_->hide();
        direction_ = new QGroupBox(QStringLiteral("Riktning"), this);
        up_ = form.radio(names::upButton, QStringLiteral("&Upp"), {}, direction_);
        down_ = form.radio(names::downButton, QStringLiteral("&Ned"), {}, direction_);
        down_->setChecked(true);
        auto* d = new QHBoxLayout(direction_);
        d->addWidget(up_);
        d->addWidget(down_);
        options->addWidget(direction_);
    }
    return options;
}

QLayout* FindReplaceDialog::createButtons(FormBuilder& form) {
    auto* buttons = new QVBoxLayout;
    auto button = [&form, buttons](ControlName<QPushButton> name, const QString& caption) {
        QPushButton* b = form.button(name, caption);
        // Buttons in a QDialog are auto-default unless told otherwise, and one with the focus
        // would then take over Enter. Switched off here, Enter stays with findNext_, the one
        // button made default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    findNext_ = button(names::findNextButton, QStringLiteral("&Sök nästa"));
    findNext_->setDefault(true);
    connect(findNext_, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    if (kind_ == Kind::Replace) {
        replace_ = button(names::replaceButton, QStringLiteral("&Ersätt"));
        replaceAll_ = button(names::replaceAllButton, QStringLiteral("Ersätt &alla"));
        connect(replace_, &QPushButton::clicked, this, &FindReplaceDialog::replace);
        connect(replaceAll_, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    }
    close_ = button(names::closeButton, QStringLiteral("Avbryt"));
    connect(close_, &QPushButton::clicked, this, &QDialog::hide);
    buttons->addStretch();
    return buttons;
}

QString FindReplaceDialog::findText() const {
    return findEdit_->text();
}

// Selecting the whole text lets the user's first keystroke replace it.
void FindReplaceDialog::setFindText(const QString& text) {
    findEdit_->setText(text);
    findEdit_->selectAll();
}

// The find dialog has no replaceEdit_, so it answers with an empty string. findText needs no such
// test, as findEdit_ is made for both kinds.
QString FindReplaceDialog::replaceText() const {
    return replaceEdit_ ? replaceEdit_->text() : QString();
}

} // namespace kvist
