#include "search/find_replace_dialog.h"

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

FindReplaceDialog::FindReplaceDialog(Kind kind, QWidget* parent)
    : QDialog(parent, Qt::Tool), kind_(kind) {
    const bool replacing = kind == Kind::Replace;
    setObjectName(replacing ? QStringLiteral("replaceDialog") : QStringLiteral("findDialog"));
    setWindowTitle(replacing ? QStringLiteral("Ersätt") : QStringLiteral("Sök"));
    setModal(false);

    auto* fields = new QGridLayout;
    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(QStringLiteral("findEdit"));
    // Every control of a dialog has its own access key. In the replace
    // dialog Alt+E is the Replace button's, so the search text is reached
    // with Alt+K there.
    auto* findLabel =
        new QLabel(replacing ? QStringLiteral("Sö&k efter:") : QStringLiteral("Sök &efter:"), this);
    findLabel->setBuddy(findEdit_);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findEdit_, 0, 1);
    if (replacing) {
        replaceEdit_ = new QLineEdit(this);
        replaceEdit_->setObjectName(QStringLiteral("replaceEdit"));
        auto* replaceLabel = new QLabel(QStringLiteral("Ersätt &med:"), this);
        replaceLabel->setBuddy(replaceEdit_);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(replaceEdit_, 1, 1);
    }

    auto* options = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    matchCase_ = new QCheckBox(QStringLiteral("Matcha &gemener/VERSALER"), this);
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    wholeWord_ = new QCheckBox(QStringLiteral("Endast &hela ord"), this);
    wholeWord_->setObjectName(QStringLiteral("wholeWord"));
    boxes->addWidget(wholeWord_);
    boxes->addWidget(matchCase_);
    boxes->addStretch();
    options->addLayout(boxes);
    // The find dialog shows the direction but not the two boxes; the replace
    // dialog the other way round.
    if (replacing) {
        direction_ = nullptr;
    } else {
        matchCase_->hide();
        wholeWord_->hide();
        direction_ = new QGroupBox(QStringLiteral("Riktning"), this);
        up_ = new QRadioButton(QStringLiteral("&Upp"), direction_);
        up_->setObjectName(QStringLiteral("directionUp"));
        down_ = new QRadioButton(QStringLiteral("&Ned"), direction_);
        down_->setObjectName(QStringLiteral("directionDown"));
        down_->setChecked(true);
        auto* d = new QHBoxLayout(direction_);
        d->addWidget(up_);
        d->addWidget(down_);
        options->addWidget(direction_);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    findNext_ = button("findNextButton", QStringLiteral("&Sök nästa"));
    findNext_->setDefault(true);
    connect(findNext_, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    if (replacing) {
        replace_ = button("replaceButton", QStringLiteral("&Ersätt"));
        replaceAll_ = button("replaceAllButton", QStringLiteral("Ersätt &alla"));
        connect(replace_, &QPushButton::clicked, this, &FindReplaceDialog::replace);
        connect(replaceAll_, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    }
    close_ = button("closeButton", QStringLiteral("Avbryt"));
    connect(close_, &QPushButton::clicked, this, &QDialog::hide);
    buttons->addStretch();

    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    setMinimumWidth(380);
    adjustSize();
}

QString FindReplaceDialog::findText() const {
    return findEdit_->text();
}

void FindReplaceDialog::setFindText(const QString& text) {
    findEdit_->setText(text);
    findEdit_->selectAll();
}

QString FindReplaceDialog::replaceText() const {
    return replaceEdit_ ? replaceEdit_->text() : QString();
}

} // namespace kvist
