#include "files/save_question_dialog.h"

#include "files/save_question_controls.h"
#include "platform/form_builder.h"
#include "platform/style.h"
#include "platform/window_focus.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace kvist {

SaveQuestionDialog::SaveQuestionDialog() : QDialog(nullptr) {
    setObjectName(QStringLiteral("saveQuestionDialog"));
    setWindowTitle(QStringLiteral("Avsluta"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    // Outer size 266 x 117 with the platform's frame and title bar around it.
    setFixedSize(258, 83);

    using namespace controls::saveQuestion;
    FormBuilder form(this);
    questionLabel_ =
        form.label(questionLabel, QStringLiteral("Vill Du spara loggen?"), QRect(8, 8, 242, 28));
    questionLabel_->setFont(narrowBoldFont(19));
    questionLabel_->setAlignment(Qt::AlignCenter);

    auto button = [this, &form](ControlName<QPushButton> name, const QString& caption,
                                QStyle::StandardPixmap glyph, int left, int result) {
        QPushButton* b = form.button(name, caption, {left, 48, 75, 25}, glyph);
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    yesButton_ = button(yesButton, QStringLiteral("&Ja"), QStyle::SP_DialogYesButton, 8, kYes);
    noButton_ = button(noButton, QStringLiteral("&Nej"), QStyle::SP_DialogNoButton, 92, kNo);
    cancelButton_ =
        button(cancelButton, QStringLiteral("Avbryt"), QStyle::SP_DialogCancelButton, 176, kCancel);
    // Enter answers "&Ja" wherever the question is asked: a reflex Enter
    // keeps the log. Esc is "Avbryt", which gives up nothing either.
    yesButton_->setDefault(true);
    FormBuilder::tabOrder({yesButton_, noButton_, cancelButton_});
}

SaveAnswer SaveQuestionDialog::answer() const {
    switch (result()) {
    case kYes:
        return SaveAnswer::Yes;
    case kNo:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

SaveAnswer SaveQuestionDialog::ask(QWidget* over, const QString& title) {
    setWindowTitle(title);
    // Over the window that asks, so that the window manager keeps it above
    // that one; on its own again afterwards, so that it is never deleted
    // with another window.
    const Qt::WindowFlags flags = windowFlags();
    setParent(over, flags);
    setResult(kCancel);
    yesButton_->setFocus(Qt::OtherFocusReason);
    exec();
    setParent(nullptr, flags);
    // The keyboard goes back to the window that asked, also when that is
    // the new-log dialog and not the main window under it.
    giveKeyboardBack(over);
    return answer();
}

void SaveQuestionDialog::showEvent(QShowEvent* e) {
    setResult(kCancel);
    yesButton_->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}

void SaveQuestionDialog::keyPressEvent(QKeyEvent* e) {
    // Esc is "Avbryt", as the close box: nothing is given up on a reflex key.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kvist
