#include "header/new_log_dialog.h"

#include "core/log_format.h"
#include "app/main_window.h"
#include "header/club_list.h"
#include "header/header_lines.h"
#include "platform/dialogs.h"
#include "platform/editor_lines.h"
#include "platform/error_guard.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

namespace kvist {

namespace {

const QString kCallBookName = QStringLiteral("CallBook.dat");

QFont sansFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Soapbox lines after the eleventh are not written.
constexpr int kSoapboxLines = 11;

} // namespace

TForm2::TForm2(TForm1& form1)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), form1_(form1) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Ny logg"));
    setFont(sansFont(11));
    // Only the main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
    move(200, 113);
    resize(498, 339);
    FormCreate();
}

void TForm2::createControls() {
    auto edit = [this](const char* name, int left, int top, int width, const QString& hint) {
        auto* e = new FieldEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(left, top, width, 21);
        if (!hint.isEmpty())
            e->setToolTip(hint);
        return e;
    };
    auto list = [this](const char* name, int left, int top, int width, const QStringList& items,
                       const QString& hint) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(left, top, width, 21);
        c->setEditable(false);
        c->addItems(items);
        c->setCurrentIndex(-1);
        if (!hint.isEmpty())
            c->setToolTip(hint);
        return c;
    };
    auto label = [this](const QString& text, int left, int top) {
        auto* l = new QLabel(text, this);
        l->move(left, top);
        l->adjustSize();
        return l;
    };

    CallEdit = edit("CallEdit", 54, 2, 115, QStringLiteral("Använd signal"));
    CallEdit->resize(115, 28);
    CallEdit->setFont(sansFont(16, true));
    CallEdit->setUpperCase(true);
    label(QStringLiteral("Callsign"), 8, 8);

    ContestBox = list("ContestBox", 54, 34, 115, {toQ(kContestCw), toQ(kContestSsb), QString()},
                      QStringLiteral("Välj CW eller SSB"));
    label(QStringLiteral("Contest"), 8, 37);

    CATEGORYBox = list(
        "CATEGORYBox", 54, 58, 115,
        {QStringLiteral("SINGLE-OP"), QStringLiteral("SINGLE-OP QRP"), QStringLiteral("CHECKLOG")},
        QString());
    label(QStringLiteral("Category"), 8, 61);

    CatOverlayBox = list("CatOverlayBox", 54, 83, 116, {QString(), QStringLiteral("ROOKIE")},
                         QStringLiteral("Lämna blank om Du ej är Rookie"));
    label(QStringLiteral("Overlay"), 8, 86);

    FGBox = edit("FGBox", 53, 108, 121, QStringLiteral("Egen lokator t. ex. KO18RR"));
    FGBox->setFont(sansFont(11, true));
    FGBox->setUpperCase(true);
    FGBox->setText(QStringLiteral("FGBOX"));
    label(QStringLiteral("Locator"), 9, 111);

    NameEdit = edit("NameEdit", 54, 134, 121, QStringLiteral("Ditt namn"));
    label(QStringLiteral("Namn"), 8, 137);
    AddressEdit1 = edit("AddressEdit1", 54, 158, 121, QStringLiteral("tex. Gatuadress"));
    label(QStringLiteral("Adress"), 8, 161);
    AddressEdit2 = edit("AddressEdit2", 54, 180, 121, QStringLiteral("Postnr och ort"));
    AddressEdit3 = edit("AddressEdit3", 54, 202, 121, QString());
    AddressEdit4 = edit("AddressEdit4", 54, 224, 121, QString());
    AddressEdit4->hide();

    KlubbBox = new QComboBox(this);
    KlubbBox->setObjectName(QStringLiteral("KlubbBox"));
    KlubbBox->setGeometry(52, 252, 349, 21);
    KlubbBox->setEditable(true);
    // A typed club is used as typed; it never becomes a list item.
    KlubbBox->setInsertPolicy(QComboBox::NoInsert);
    KlubbBox->setMaxVisibleItems(16);
    for (const Text& item : clubList())
        KlubbBox->addItem(toQ(item));
    KlubbBox->setCurrentIndex(-1);
    KlubbBox->setEditText(QStringLiteral("Välj din klubb här"));
    KlubbBox->setToolTip(QStringLiteral(
        "Om din klubb saknas i listan - skriv klubbsignal och klubbnamn i \"Soapbox\"."));
    label(QStringLiteral("Klubb"), 8, 255);

    OperatorsEdit = edit("OperatorsEdit", 259, 8, 78,
                         QStringLiteral("Din egen grundsignal, om annan än i \"Callsign\"."));
    OperatorsEdit->setUpperCase(true);
    label(QStringLiteral("Operator......"), 185, 11);
    ClaimedEdit = edit("ClaimedEdit", 259, 36, 78, QStringLiteral("Fylls i automatiskt "));
    label(QStringLiteral("Claimed-Score"), 185, 39);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(184, 80, 305, 161);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setTabChangesFocus(true);
    label(QStringLiteral("SoapBox - kommentarer till testen"), 184, 64);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(200, 280, 67, 25);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("Avbryt"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(280, 280, 65, 25);
    CLRButton = new QPushButton(QStringLiteral("Rensa"), this);
    CLRButton->setObjectName(QStringLiteral("CLRButton"));
    CLRButton->setGeometry(376, 280, 65, 25);

    QWidget* order[] = {CallEdit,      ContestBox,   CATEGORYBox,  FGBox,        NameEdit,
                        AddressEdit1,  AddressEdit2, AddressEdit3, AddressEdit4, KlubbBox,
                        OperatorsEdit, ClaimedEdit,  Memo1,        BitBtn1,      BitBtn2,
                        CLRButton,     CatOverlayBox};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    CallEdit->installEventFilter(this);
    connect(AddressEdit3, &QLineEdit::textChanged, this,
            [this] { run([this] { AddressEdit3Change(); }); });
    connect(CATEGORYBox, &QComboBox::activated, this,
            [this] { run([this] { CATEGORYBoxChange(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { run([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { run([this] { BitBtn2Click(); }); });
    connect(CLRButton, &QPushButton::clicked, this, [this] { run([this] { CLRButtonClick(); }); });
    // Esc is the cancel button's key.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, BitBtn2, &QPushButton::click);
}

bool TForm2::run(const std::function<void()>& handler) {
    return guarded(form1_.dialogs(), this, handler);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CallEdit) {
        if (event->type() == QEvent::KeyPress) {
            keyDownInCall_ = static_cast<QKeyEvent*>(event)->key();
        } else if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            // A release whose press went elsewhere (the Enter that chose
            // "Ny Logg" in the menu) is not a key typed in this field.
            if (!k->isAutoRepeat() && k->key() == keyDownInCall_) {
                keyDownInCall_ = 0;
                run([&] { CallEditKeyUp(k->key()); });
            }
        } else if (event->type() == QEvent::FocusIn) {
            keyDownInCall_ = 0;
        } else if (event->type() == QEvent::FocusOut) {
            // Only leaving the field for another control of the dialog counts;
            // the whole window losing the focus (another window, a menu, the
            // dialog being hidden) does not. The new focus is already set.
            const QWidget* next = QApplication::focusWidget();
            if (next && next != CallEdit && isAncestorOf(next))
                run([this] { CallEditExit(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::closeEvent(QCloseEvent* e) {
    BitBtn2Click();
    e->accept();
}

void TForm2::FormCreate() {
    ContestBox->setCurrentIndex(0);
    FGBox->clear();
}

void TForm2::CallEditKeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ContestBox->setFocus(Qt::TabFocusReason);
}

void TForm2::CallEditExit() {
    const std::optional<int> slot = FindCallBookPost(callBook_, fromQ(CallEdit->text()));
    if (!slot)
        return;
    const StationProfile p = profileOf(callBook_.posts[static_cast<std::size_t>(*slot)]);
    FGBox->setText(toQ(p.Locator));
    OperatorsEdit->setText(toQ(p.Operators));
    NameEdit->setText(toQ(p.Name));
    AddressEdit1->setText(toQ(p.Address1));
    AddressEdit2->setText(toQ(p.Address2));
    AddressEdit3->setText(toQ(p.Address3));
    AddressEdit4->setText(toQ(p.Address4));
    // Filled-in fields show their beginning, as typed ones do.
    for (FieldEdit* e :
         {FGBox, OperatorsEdit, NameEdit, AddressEdit1, AddressEdit2, AddressEdit3, AddressEdit4})
        e->setCursorPosition(0);
    if (p.ClubIndex >= 0 && p.ClubIndex < KlubbBox->count()) {
        KlubbBox->setCurrentIndex(p.ClubIndex);
        KlubbBox->setEditText(KlubbBox->itemText(p.ClubIndex));
    } else {
        // -1, or an index a damaged file made up: no club chosen.
        KlubbBox->setCurrentIndex(-1);
        KlubbBox->setEditText(QString());
    }
}

void TForm2::AddressEdit3Change() {
    AddressEdit4->setVisible(!AddressEdit3->text().isEmpty());
}

void TForm2::CATEGORYBoxChange() {
    setFieldColor(CATEGORYBox, kWhite);
}

int TForm2::chosenClubIndex() const {
    const int current = KlubbBox->currentIndex();
    if (current >= 0 && KlubbBox->itemText(current) == KlubbBox->currentText())
        return current;
    return KlubbBox->findText(KlubbBox->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TForm2::BitBtn1Click() {
    if (!locatorLongEnough(fromQ(FGBox->text()))) {
        form1_.dialogs().message(this, MsgIcon::Error,
                                 QStringLiteral("Fel format på Församling Exempel: \"Y409\""));
        return;
    }
    if (CATEGORYBox->currentIndex() < 0) {
        setFieldColor(CATEGORYBox, kRed);
        return;
    }
    const QString call = CallEdit->text();
    if (!call.isEmpty()) {
        form1_.EFGEdit->setText(toQ(trim(fromQ(FGBox->text()))));

        const Text clubTyped = fromQ(KlubbBox->currentText());
        if (!clubTextValid(clubTyped)) {
            form1_.dialogs().message(
                this, MsgIcon::Error,
                QStringLiteral("Fel format på Klubb Exempel: \"SK2AZ - namn\""));
            return;
        }
        const Text club = clubTextForHeader(clubTyped);

        // The new header replaces the whole log; unsaved QSOs are the
        // user's to keep.
        if (!form1_.ConfirmDiscardLog())
            return;

        StationProfile typed;
        typed.Callsign = fromQ(call);
        typed.Operators = fromQ(OperatorsEdit->text());
        typed.Name = fromQ(NameEdit->text());
        typed.Address1 = fromQ(AddressEdit1->text());
        typed.Address2 = fromQ(AddressEdit2->text());
        typed.Address3 = fromQ(AddressEdit3->text());
        typed.Address4 = fromQ(AddressEdit4->text());
        typed.Locator = fromQ(FGBox->text());
        typed.ClubIndex = chosenClubIndex();
        if (StoreCallBookPost(callBook_, typed))
            SaveCallBook();
        else
            form1_.StatusBar1->setPanelText(1, QStringLiteral("CallBoock full"));

        HeaderValues v;
        v.callsign = typed.Callsign;
        v.category = fromQ(CATEGORYBox->currentText());
        v.overlay = fromQ(CatOverlayBox->currentText());
        v.claimedScore = fromQ(ClaimedEdit->text());
        v.club = club;
        v.contest = fromQ(ContestBox->currentText());
        v.name = typed.Name;
        v.address1 = typed.Address1;
        v.address2 = typed.Address2;
        v.address3 = typed.Address3;
        v.address4 = typed.Address4;
        v.operators = typed.Operators;
        for (const QString& line : soapboxLines())
            v.soapbox.push_back(fromQ(line));
        form1_.lines().setText(joinLines(headerLines(v)));

        const ModeDefaults d = modeForContest(v.contest);
        form1_.MyRST->setText(toQ(d.report));
        form1_.MyMod->setText(toQ(d.mode));
        form1_.RST->setText(toQ(d.report));
        form1_.Mycallsign->setText(call);
    }

    hide();
    form1_.activateWindow();
    form1_.CallEdit->setFocus(Qt::OtherFocusReason);
    form1_.setWindowTitle(toQ(kProgramTitle) + QLatin1Char(' ') + call);
    form1_.MyNrEdit->setText(QStringLiteral("1"));
}

void TForm2::BitBtn2Click() {
    hide();
}

void TForm2::CLRButtonClick() {
    CallEdit->clear();
    OperatorsEdit->clear();
    ClaimedEdit->clear();
    KlubbBox->setCurrentIndex(0);
    KlubbBox->setEditText(KlubbBox->itemText(0));
    NameEdit->clear();
    AddressEdit1->clear();
    AddressEdit2->clear();
    AddressEdit3->clear();
    Memo1->clear();
    CATEGORYBox->setCurrentIndex(-1);
    FGBox->clear();
    ContestBox->setCurrentIndex(-1);
}

QStringList TForm2::soapboxLines() const {
    QStringList out;
    const QTextDocument* doc = Memo1->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
    for (QTextBlock b = doc->begin(); b.isValid() && out.size() < kSoapboxLines; b = b.next()) {
        if (layout)
            layout->ensureBlockLayout(b);
        const QTextLayout* tl = b.layout();
        const QString text = b.text();
        if (!tl || tl->lineCount() == 0) {
            out << text;
            continue;
        }
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            QString s = text.mid(line.textStart(), line.textLength());
            // At a wrap the blanks stay at the end of the upper line, where
            // nobody sees them; they belong to neither line.
            if (i + 1 < tl->lineCount())
                while (s.endsWith(QLatin1Char(' ')))
                    s.chop(1);
            out << s;
        }
    }
    while (out.size() > kSoapboxLines)
        out.removeLast();
    return out;
}

QString TForm2::callBookWritePath() const {
    const QFileInfo folder(QFileInfo(form1_.CallBookPath).absolutePath());
    if ((folder.isDir() && folder.isWritable()) || form1_.paths().dataFolder.isEmpty())
        return form1_.CallBookPath;
    return form1_.paths().dataFolder + kCallBookName;
}

QStringList TForm2::callBookReadPaths() const {
    QStringList paths;
    // Where OK writes comes first, so a stored profile is always found again
    // (for a program folder that cannot be written, that is the data folder).
    paths << callBookWritePath() << form1_.CallBookPath << QDir::current().filePath(kCallBookName);
    if (!form1_.paths().dataFolder.isEmpty())
        paths << form1_.paths().dataFolder + kCallBookName;
    paths.removeDuplicates();
    return paths;
}

void TForm2::LoadCallBook() {
    for (const QString& path : callBookReadPaths()) {
        const QFileInfo fi(path);
        if (!fi.exists() || fi.isDir())
            continue;
        const QByteArray bytes = readFileBytes(path);
        readCallBookRecords(
            callBook_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return;
    }
    putExampleProfile(callBook_);
}

void TForm2::SaveCallBook() {
    const QString path = callBookWritePath();
    if (path != form1_.CallBookPath)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const std::string bytes = callBookFileBytes(callBook_);
    writeFileBytes(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace kvist
