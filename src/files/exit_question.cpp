#include "files/exit_question.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace kvist {

TForm3::TForm3(TForm1&) : QDialog(nullptr) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Avsluta"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    // Outer size 266 x 117 with the platform's frame and title bar around it.
    setFixedSize(258, 83);

    Label1 = new QLabel(QStringLiteral("Vill Du spara loggen?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    {
        QFont f(QStringLiteral("Arial Narrow"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(19);
        f.setBold(true);
        Label1->setFont(f);
    }
    Label1->setGeometry(8, 8, 242, 28);
    Label1->setAlignment(Qt::AlignCenter);

    auto button = [this](const char* name, const QString& caption, QStyle::StandardPixmap glyph,
                         int left) {
        auto* b = new QPushButton(style()->standardIcon(glyph), caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 48, 75, 25);
        b->setAutoDefault(true);
        return b;
    };
    BitBtn2 = button("BitBtn2", QStringLiteral("&Ja"), QStyle::SP_DialogYesButton, 8);
    BitBtn1 = button("BitBtn1", QStringLiteral("&Nej"), QStyle::SP_DialogNoButton, 92);
    BitBtn3 = button("BitBtn3", QStringLiteral("Avbryt"), QStyle::SP_DialogCancelButton, 176);
    BitBtn2->setDefault(true);
    // "&Nej" comes first, so the window opens with the focus on it and a
    // hasty Enter keeps the program from writing anything.
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);

    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
}

void TForm3::BitBtn2Click() {
    done(kYes);
}
void TForm3::BitBtn1Click() {
    done(kNo);
}
void TForm3::BitBtn3Click() {
    done(kCancel);
}

SaveAnswer TForm3::answer() const {
    switch (result()) {
    case kYes:
        return SaveAnswer::Yes;
    case kNo:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

SaveAnswer TForm3::ask() {
    setResult(kCancel);
    BitBtn1->setFocus(Qt::OtherFocusReason);
    exec();
    return answer();
}

void TForm3::showEvent(QShowEvent* e) {
    setResult(kCancel);
    BitBtn1->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}

void TForm3::keyPressEvent(QKeyEvent* e) {
    // Esc answers as the first of the two cancel buttons, "&Nej"; only the
    // close box gives "Avbryt".
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        BitBtn1->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kvist
